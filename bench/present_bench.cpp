// Presenting a frame against the floor it cannot beat: a bare palette lookup
// from an index buffer into ARGB. The window host's cost per present is
// ComposeFrame (a copy of the page with the pointer on top) plus FrameToArgb.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "bench_support.h"
#include "machine/frame.h"
#include "machine/machine.h"

namespace {


void SetUpMode(int mode) {
    MachineReset(MachineOptions{});
    Adapter& a = Pc().adapter;
    AdapterSetMode(a, mode);
    FillNoise(AdapterPage(a, 0), static_cast<size_t>(a.width) * a.height);
    Pc().mouse.cursorVisible = true;
    Pc().mouse.x = a.width / 2;
    Pc().mouse.y = a.height / 2;
}

void BareLookup(benchmark::State& state) {
    SetUpMode(static_cast<int>(state.range(0)));
    const Adapter& a = Pc().adapter;
    const uint8_t* page = AdapterPage(a, 0);
    std::array<uint32_t, 256> table{};
    for (size_t i = 0; i < 256; ++i) table[i] = 0xFF000000u | static_cast<uint32_t>(i * 0x010101u);
    std::vector<uint32_t> out(static_cast<size_t>(a.width) * a.height);
    for (auto _ : state) {
        for (size_t i = 0; i < out.size(); ++i) out[i] = table[page[i]];
        benchmark::DoNotOptimize(out.data());
    }
}

void ComposeAndConvert(benchmark::State& state) {
    SetUpMode(static_cast<int>(state.range(0)));
    const Adapter& a = Pc().adapter;
    Frame frame;
    std::vector<uint32_t> out(static_cast<size_t>(a.width) * a.height);
    for (auto _ : state) {
        ComposeFrame(Pc(), frame);
        FrameToArgb(frame, out.data(), frame.width * 4);
        benchmark::DoNotOptimize(out.data());
    }
}

}  // namespace

// 640 x 480 in 16 and 256 colours, and the largest mode.
BENCHMARK(BareLookup)->Arg(18)->Arg(25)->Arg(27)->Unit(benchmark::kMicrosecond);
BENCHMARK(ComposeAndConvert)->Arg(18)->Arg(25)->Arg(27)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
