// Watches which line of a Live Text window is on top, for the window tests:
// many times a second it reads one row of pixels across a window and
// prints what it found, with the moments before and after the read.
//
//   line_sampler WINDOW ROW CELL MILLISECONDS
//
// WINDOW is the X window's id, ROW the row of the window to read, CELL the
// width of one character cell in the window's pixels. The text is made so
// that each line shows which it is: line n is (n / 40) % 40 blanks followed
// by n % 40 + 1 full blocks, so one row across its cells gives n modulo
// 1600. Each sample prints
//
//   BEFORE_US AFTER_US LINE
//
// (microseconds on the monotonic clock; LINE is -1 when the row shows no
// such line). The screen showed that line at some moment between the two
// times, so a test can bound when each line came without guessing.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <time.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kPerDigit = 40;
constexpr long kSampleGapUs = 2000;

long long NowUs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

bool Bright(unsigned long pixel) {
    const unsigned r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    return r + g + b >= 3 * 128;
}

// The line the row shows: blanks from the left edge to the first bright
// pixel, then the bright pixels' count, both in cells.
int LineOf(XImage* row, int width, double cell) {
    int first = -1, bright = 0;
    for (int x = 0; x < width; ++x) {
        if (!Bright(XGetPixel(row, x, 0))) continue;
        if (first < 0) first = x;
        ++bright;
    }
    if (first < 0) return -1;
    const long blanks = std::lround(first / cell);
    const long blocks = std::lround(bright / cell);
    if (blocks < 1 || blocks > kPerDigit || blanks >= kPerDigit) return -1;
    return static_cast<int>(blanks * kPerDigit + blocks - 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: line_sampler WINDOW ROW CELL MILLISECONDS\n");
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const int row = std::atoi(argv[2]);
    const double cell = std::atof(argv[3]);
    const long long milliseconds = std::atoll(argv[4]);
    Display* display = XOpenDisplay(nullptr);
    if (!display || cell <= 0) {
        std::fprintf(stderr, "line_sampler: no display\n");
        return 1;
    }
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes) || row < 0 || row >= attributes.height) {
        std::fprintf(stderr, "line_sampler: no window %s, or row %d is outside it\n", argv[1], row);
        return 1;
    }
    const int width = attributes.width;
    // Counted from here, and at least one sample however short the time.
    const long long until = NowUs() + milliseconds * 1000;
    do {
        const long long before = NowUs();
        XImage* image = XGetImage(display, window, 0, row, static_cast<unsigned>(width), 1, AllPlanes, ZPixmap);
        const long long after = NowUs();
        if (!image) {
            std::fprintf(stderr, "line_sampler: the window cannot be read\n");
            return 1;
        }
        std::printf("%lld %lld %d\n", before, after, LineOf(image, width, cell));
        std::fflush(stdout);  // read as it grows
        XDestroyImage(image);
        const timespec gap{0, kSampleGapUs * 1000};
        nanosleep(&gap, nullptr);
    } while (NowUs() < until);
    XCloseDisplay(display);
    return 0;
}
