// Decoding a full-screen 640 x 480 picture of 256 colours, GIF and PCX: our
// decoder showing it in mode 25 against ImageMagick's convert decoding the
// same file, timed in the same run.
//
// The pictures are made at start from a source of smooth shading with
// noise on top (so neither format gets long runs for free), quantised to
// 256 colours by convert itself. convert's time is that of the whole
// command, as a user would run it; its start-up alone (the same command on
// a 1 x 1 picture) is printed too, so the decoding part can be judged.
//
// For GIF, giflib alone decoding the file from memory is timed as well: our
// reading is giflib plus placing and drawing, which should cost little more.
//
// Usage: picture_bench [RUNS]   (default 15; convert runs a third as often)
#include <spawn.h>
#include <sys/wait.h>
#include <gif_lib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "gfx/mode.h"
#include "gfx/picture.h"
#include "gfx/state.h"
#include "hosts/headless/headless_host.h"
#include "machine/machine.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

std::string ConvertProgram() {
    // The program itself, not a wrapper script that may stand before it.
    return access("/usr/bin/convert", X_OK) == 0 ? "/usr/bin/convert" : "convert";
}

bool Run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void WriteSource(const std::string& path, int width, int height) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width << " " << height << "\n255\n";
    uint32_t noise = 2024;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            noise = noise * 1664525u + 1013904223u;
            int n = static_cast<int>(noise >> 28) - 8;
            double r = 127 + 120 * std::sin(x / 37.0) * std::cos(y / 53.0);
            double g = 127 + 120 * std::sin((x + y) / 71.0);
            double b = 127 + 120 * std::cos(x / 23.0 - y / 41.0);
            auto c = [n](double v) { return static_cast<char>(std::clamp(static_cast<int>(v) + n, 0, 255)); };
            out << c(r) << c(g) << c(b);
        }
    }
}

struct MemoryFile {
    std::vector<char> bytes;
    size_t at = 0;
};

int ReadMemory(GifFileType* gif, GifByteType* out, int count) {
    auto* file = static_cast<MemoryFile*>(gif->UserData);
    size_t n = std::min(static_cast<size_t>(count), file->bytes.size() - file->at);
    std::copy_n(file->bytes.data() + file->at, n, out);
    file->at += n;
    return static_cast<int>(n);
}

// What giflib alone needs to decode the whole file, read into memory first
// as our reader does.
bool GiflibAlone(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    MemoryFile file{{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}};
    int error = 0;
    GifFileType* gif = DGifOpen(&file, ReadMemory, &error);
    if (!gif) return false;
    bool ok = DGifSlurp(gif) == GIF_OK;
    DGifCloseFile(gif, &error);
    return ok;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <typename F>
double MedianMs(int runs, F&& f) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        auto start = Clock::now();
        f();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return Median(times);
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 15;
    char folder[] = "/tmp/kalder-picture-bench-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    const std::string dir = folder;
    const std::string convert = ConvertProgram();
    WriteSource(dir + "/source.ppm", 640, 480);
    WriteSource(dir + "/tiny.ppm", 1, 1);
    bool made = true;
    for (const char* kind : {"gif", "pcx"}) {
        made = made && Run({convert, dir + "/source.ppm", "-colors", "256", "-type", "palette",
                            dir + "/picture." + kind}) &&
               Run({convert, dir + "/tiny.ppm", "-type", "palette", dir + "/tiny." + kind});
    }
    if (!made) {
        std::fprintf(stderr, "picture_bench: %s could not make the pictures\n", convert.c_str());
        return 1;
    }

    static HeadlessHost host(Script{}, "picture_bench");
    MachineAttachHost(&host);
    GfxReset(MachineOptions{});
    GfxSetMode(25);
    if (GfxGetMode() != 25) return 1;

    std::printf("640 x 480, 256 colours; median of %d runs (convert: %d)\n", runs, std::max(3, runs / 3));
    std::printf("%-5s %10s %13s %17s %7s %20s\n", "file", "ours (ms)", "convert (ms)", "convert start-up", "ratio",
                "ratio less start-up");
    int status = 0;
    for (const char* kind : {"gif", "pcx"}) {
        const std::string picture = dir + "/picture." + kind;
        const bool gif = std::string(kind) == "gif";
        if ((gif ? GfxShowGif(picture, 0) : GfxShowPcx(picture, 0)) != kPictureShown) status = 1;
        double ours = MedianMs(runs, [&] { gif ? GfxShowGif(picture, 0) : GfxShowPcx(picture, 0); });
        const int convertRuns = std::max(3, runs / 3);
        double theirs = MedianMs(convertRuns, [&] { Run({convert, picture, "rgb:/dev/null"}); });
        double startUp = MedianMs(convertRuns, [&] { Run({convert, dir + "/tiny." + kind, "rgb:/dev/null"}); });
        std::printf("%-5s %10.2f %13.2f %17.2f %6.1fx %19.1fx\n", kind, ours, theirs, startUp, theirs / ours,
                    (theirs - startUp) / ours);
    }
    const std::string gifPicture = dir + "/picture.gif";
    if (!GiflibAlone(gifPicture)) status = 1;
    double giflib = MedianMs(runs, [&] { GiflibAlone(gifPicture); });
    double oursGif = MedianMs(runs, [&] { GfxShowGif(gifPicture, 0); });
    std::printf("gif: ours %.2f ms, giflib alone %.2f ms, ratio %.2f\n", oursGif, giflib, oursGif / giflib);
    for (const char* name : {"source.ppm", "tiny.ppm", "picture.gif", "picture.pcx", "tiny.gif", "tiny.pcx"})
        unlink((dir + "/" + name).c_str());
    rmdir(folder);
    return status;
}
