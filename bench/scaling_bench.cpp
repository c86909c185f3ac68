// What sharp scaling costs per presented frame against plain nearest-
// neighbour, both through SDL's software renderer (the one used without a
// GPU) into an off-screen surface of the window's size:
//   nearest: the frame to a mode-size texture, stretched by the renderer;
//   sharp:   the frame scaled on the CPU to the picture's size, copied 1:1.
// Arguments: mode number, output width, output height (the picture fills a
// 4:3 output).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>

#include "hosts/sdl/sharp_scale.h"
#include "bench_support.h"
#include "machine/frame.h"
#include "machine/machine.h"

namespace {


struct Target {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    Target(int w, int h) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    }
    ~Target() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

Frame ModeFrame(int mode) {
    MachineReset(MachineOptions{});
    Adapter& a = Pc().adapter;
    AdapterSetMode(a, mode);
    FillNoise(AdapterPage(a, 0), static_cast<size_t>(a.width) * a.height);
    Frame frame;
    ComposeFrame(Pc(), frame);
    return frame;
}

void Nearest(benchmark::State& state) {
    const int w = static_cast<int>(state.range(1)), h = static_cast<int>(state.range(2));
    Target target(w, h);
    Frame frame = ModeFrame(static_cast<int>(state.range(0)));
    SDL_Texture* texture = SDL_CreateTexture(target.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                             frame.width, frame.height);
    const SDL_Rect dst{0, 0, w, h};
    for (auto _ : state) {
        ComposeFrame(Pc(), frame);
        void* pixels = nullptr;
        int pitch = 0;
        SDL_LockTexture(texture, nullptr, &pixels, &pitch);
        FrameToArgb(frame, pixels, pitch);
        SDL_UnlockTexture(texture);
        SDL_RenderClear(target.renderer);
        SDL_RenderCopy(target.renderer, texture, nullptr, &dst);
        SDL_RenderPresent(target.renderer);
        benchmark::DoNotOptimize(target.surface->pixels);
    }
    SDL_DestroyTexture(texture);
}

void Sharp(benchmark::State& state) {
    const int w = static_cast<int>(state.range(1)), h = static_cast<int>(state.range(2));
    Target target(w, h);
    Frame frame = ModeFrame(static_cast<int>(state.range(0)));
    SDL_Texture* texture =
        SDL_CreateTexture(target.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    SharpScaler scaler;
    const SDL_Rect dst{0, 0, w, h};
    for (auto _ : state) {
        ComposeFrame(Pc(), frame);
        void* pixels = nullptr;
        int pitch = 0;
        SDL_LockTexture(texture, nullptr, &pixels, &pitch);
        scaler.Scale(frame, w, h, pixels, pitch);
        SDL_UnlockTexture(texture);
        SDL_RenderClear(target.renderer);
        SDL_RenderCopy(target.renderer, texture, nullptr, &dst);
        SDL_RenderPresent(target.renderer);
        benchmark::DoNotOptimize(target.surface->pixels);
    }
    SDL_DestroyTexture(texture);
}

}  // namespace

// 640 x 350 (mode 16) and 640 x 480 (mode 18) in the default 960 x 720
// window and fullscreen at 1920 x 1440.
BENCHMARK(Nearest)->Args({16, 960, 720})->Args({18, 960, 720})->Args({16, 1920, 1440})->Unit(benchmark::kMicrosecond);
BENCHMARK(Sharp)->Args({16, 960, 720})->Args({18, 960, 720})->Args({16, 1920, 1440})->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
