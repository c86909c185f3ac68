// A tiny companion for the tests of the attached host: set up like every
// program of ours, it carries out the actions its arguments name, in
// order, and appends what it saw to the file named by PROBE_OUT, one item
// a line:
//   pid N           its process id, first
//   attached 0|1    whether it took the player's screen
//   mode M          the mode it found
//   pixel X Y C     colour of the pixel (X, Y) it found (action "pixel X Y")
//   key B           each keyboard byte read (action "keys N" reads N)
//   clock MS        the time (action "clock")
//   mouse X Y B     the mouse (action "mouse")
//   signalled MS    the monotonic time in ms when it sent SIGTERM to its
//                   parent (action "signalparent")
//   end             written last, when every action is done
//   closed          instead of "end", when it was ended as if closed
// Other actions: "killparent" (SIGKILL to its parent), "fill C" (colour C over 0..99 x 0..49 of the screen),
// "page1 C" (colour C over all of page 1, the visible page untouched),
// "tone HZ MS", "delay MS", "movemouse X Y", "text" (text mode 3 and
// "HELLO" in white at the top-left), "wait" (reads keys until the program is ended),
// "busy MS" (works MS ms of real time without asking for input), "polls MS"
// (asks for input again and again for MS ms of real time, as a program
// waiting for the viewer does).
#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "gfx/gfx.h"
#include "hosts/host_setup.h"
#include "machine/machine.h"

namespace {

const ProgramInfo kProbeInfo = {"companion_probe", "ACTION...", "A companion for the tests of the attached host."};

void Record(const std::string& line) {
    const char* out = std::getenv("PROBE_OUT");
    if (!out) return;
    int fd = open(out, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
    const std::string text = line + "\n";
    ssize_t written = write(fd, text.data(), text.size());
    (void)written;
    close(fd);
}

int Number(const std::vector<std::string>& args, size_t& i) {
    return ++i < args.size() ? std::atoi(args[i].c_str()) : 0;
}

uint64_t RealMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
}

void Carry(const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "pixel") {
            const int x = Number(args, i), y = Number(args, i);
            Record("pixel " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(GfxGetPixel(x, y)));
        } else if (a == "fill") {
            GfxSetColor(Number(args, i));
            GfxFillRect(0, 99, 0, 49);
        } else if (a == "page1") {
            GfxSetColor(Number(args, i));
            GfxSetPage(1);
            GfxFillRect(0, GfxGetMaxX(), 0, GfxGetMaxY());
            GfxSetPage(0);
        } else if (a == "keys") {
            for (int n = Number(args, i); n > 0; --n) Record("key " + std::to_string(ReadKey()));
        } else if (a == "clock") {
            Record("clock " + std::to_string(ClockMs()));
        } else if (a == "tone") {
            const int hz = Number(args, i), ms = Number(args, i);
            SpeakerTone(static_cast<uint32_t>(hz));
            ClockDelay(static_cast<uint32_t>(ms));
            SpeakerTone(0);
        } else if (a == "delay") {
            ClockDelay(static_cast<uint32_t>(Number(args, i)));
        } else if (a == "mouse") {
            const Mouse m = MousePoll();
            Record("mouse " + std::to_string(m.x) + " " + std::to_string(m.y) + " " + std::to_string(m.buttons));
        } else if (a == "movemouse") {
            const int x = Number(args, i), y = Number(args, i);
            GfxMouseMove(x, y);
        } else if (a == "text") {
            GfxSetMode(3);
            GfxSetColor(15);
            GfxMove(0, 0);
            GfxPrint("HELLO");
        } else if (a == "wait") {
            Record("waiting");
            for (;;) ReadKey();
        } else if (a == "signalparent") {
            Record("signalled " + std::to_string(RealMs()));
            kill(getppid(), SIGTERM);
        } else if (a == "killparent") {
            kill(getppid(), SIGKILL);
        } else if (a == "busy") {
            const uint64_t end = RealMs() + static_cast<uint64_t>(Number(args, i));
            while (RealMs() < end) MachineKeepAlive();
        } else if (a == "polls") {
            const uint64_t end = RealMs() + static_cast<uint64_t>(Number(args, i));
            while (RealMs() < end) KeyArrived();
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    Record("pid " + std::to_string(getpid()));
    ProgramSetup setup = SetUpProgram(argc, argv, kProbeInfo);
    if (setup.endStatus) return *setup.endStatus;
    Record(std::string("attached ") + (setup.attached ? "1" : "0"));
    Record("mode " + std::to_string(GfxGetMode()));
    return RunProgram(
        [&] {
            Carry(setup.args);
            Record("end");
            return 0;
        },
        [] { Record("closed"); });
}
