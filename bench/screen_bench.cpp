// Time to draw a screen: the demo's screens run through the interpreter with
// the headless host (no presenting, virtual time), in the mode the player
// starts in.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/engine_state.h"
#include "engine/screen.h"
#include "machine/machine.h"
#include "hosts/headless/headless_host.h"
#include "services/video_mode.h"

namespace {

void RunDemoScreen(benchmark::State& state, const std::string& name) {
    static HeadlessHost host(Script{}, "screen_bench");
    MachineAttachHost(&host);
    EngineReset(MachineOptions{});
    SetVideoMode(16);
    const std::string path = std::string(KALDER_SOURCE_DIR) + "/examples/demo/" + name;
    for (auto _ : state) {
        Engine().ScreenFileName = path;
        RunScreen("");
    }
}

}  // namespace

BENCHMARK_CAPTURE(RunDemoScreen, title, std::string("title.scr"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RunDemoScreen, shapes, std::string("shapes.scr"))->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
