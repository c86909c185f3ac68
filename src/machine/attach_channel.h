// The channel between the player and a companion it starts (`puzzle`,
// `orderform`): the companion draws on the player's screen, reads the
// player's keyboard and mouse, and keeps the player's time, as the programs
// did on DOS, where they shared one machine.
//
// The player offers every program it starts an abstract local socket, named
// in the environment variable KALDER_ATTACH. A companion connects; each side
// checks that the other is the process it should be (the player: its child;
// the companion: its parent). The player then hands over a shared memory
// segment that holds its screen (the adapter state: mode, pages, palettes,
// text cells), sealed against shrinking. From then on every host call of
// the companion (poll, idle, delay, clock, tone, present, breathe) is one
// request on the socket, carried out by the player with its own host, so
// the window, the signals, the headless clock and the script stay in one
// place; the reply brings the keys, the mouse and the time. The companion
// writes its screen into the segment before each request that may show it;
// when it ends it writes the whole adapter, which the player takes back.
//
// Whatever one side finds in the segment or a message was written by
// another process: it is checked (magic, version, every size, the mode
// against the table) before it is used, and a screen that fails the checks
// is ignored. When the player dies, the companion reads the end of the
// socket and ends as if its window had been closed.
#pragma once

#include <sys/socket.h>
#include <sys/un.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "machine/adapter.h"
#include "machine/keyboard.h"

inline constexpr const char* kAttachVariable = "KALDER_ATTACH";
// Names of channels begin with this; the rest is the player's process id
// and a count.
inline constexpr const char* kAttachNamePrefix = "kalder-attach-";
inline constexpr uint32_t kAttachVersion = 2;
inline constexpr char kAttachMagic[8] = {'K', 'A', 'L', 'D', 'S', 'C', 'R', 'N'};

// The adapter state that shows on the screen, in a fixed layout. The pixels
// of `pages` pages (from page 0), then of the virtual page when
// `virtualPage`, follow at the segment's pixel offset, width x height bytes
// each.
struct AttachScreen {
    int32_t mode = 3;
    int32_t width = 0, height = 0;
    int32_t pages = 0;             // 0 in text modes
    uint8_t complete = 0;          // 1: every page and the virtual page; 0: the visible page only
    uint8_t virtualPage = 0;       // with `complete`: the virtual page is allocated
    uint8_t virtualMemoryAvailable = 1;
    uint8_t cgaPalette = 1;
    int32_t cursorColumn = 0, cursorRow = 0;
    uint8_t paletteRegs[16] = {};
    uint8_t dacs[256 * 3] = {};    // 6-bit red, green, blue
    uint8_t text[kTextColumns * kTextRows * 2] = {};  // character, attribute
};

struct AttachSegmentHeader {
    char magic[8] = {};
    uint32_t version = 0;
    uint32_t headerBytes = 0;      // sizeof(AttachSegmentHeader)
    uint64_t segmentBytes = 0;     // the whole segment
    uint64_t pixelsOffset = 0;     // where the pages' pixels begin
    // The player's machine, which the companion's takes after.
    uint8_t adapterKind = 0;       // AdapterKind
    uint8_t mousePresent = 0;
    uint8_t reserved[6] = {};
    AttachScreen screen;
};

// The host calls a companion makes through the player.
enum class AttachCall : uint32_t { Poll = 1, Idle, Delay, NowMs, Tone, Present, Breathe, AwaitChild };

struct AttachRequest {
    uint32_t version = kAttachVersion;
    AttachCall call = AttachCall::Poll;
    uint32_t value = 0;            // milliseconds of a Delay, hertz of a Tone
    uint8_t screenWritten = 0;     // the segment holds a newer screen
    uint8_t mouseMoved = 0;        // the companion put the mouse at (mouseX, mouseY)
    uint8_t cursorVisible = 0;
    uint8_t readsMotion = 0;       // the companion reads the mouse's motion (MouseReadsMotion)
    int32_t mouseX = 0, mouseY = 0;
    uint32_t keyRoom = 0;          // keys the companion's queue can take
};

// The player's answer to a request; the first one, sent when the companion
// connects, carries the segment's descriptor.
struct AttachReply {
    uint32_t version = kAttachVersion;
    uint32_t end = 0;              // 1: the player is ending; the companion ends as if closed
    uint64_t nowMs = 0;            // the player's time, in the hello and the reply to NowMs
    int32_t mouseX = 0, mouseY = 0;
    uint8_t mouseButtons = 0;
    uint8_t reserved[3] = {};
    uint32_t keyCount = 0;
    uint8_t keys[kKeyQueueLimit][2] = {};  // character, scan code
};

struct Machine;

// A mapped segment.
struct AttachSegment {
    uint8_t* base = nullptr;
    size_t size = 0;
};

// The size of a segment that holds any screen of any adapter.
size_t AttachSegmentBytes();

// A fresh header: magic, version, sizes, and the machine facts of `m`.
void AttachWriteHeader(AttachSegment s, const Machine& m);
// Copies the header into `header` and checks its magic, version and every
// size against the segment and the mode table; false with `error` saying
// what is wrong. Only the copy is used afterwards: the other side may
// write the segment at any time.
bool AttachCheckHeader(AttachSegment s, AttachSegmentHeader& header, std::string& error);

// Writes the screen of `a`: with `complete` every page and the virtual
// page, else the visible page only (enough to show it).
void AttachWriteScreen(AttachSegment s, const Adapter& a, bool complete);
// Reads the screen written there into `a` when every size checks out
// against the segment, the mode table and `a`'s adapter kind; false leaves
// `a` unchanged. A screen of only the visible page keeps `a`'s other pages
// when the mode is the same.
bool AttachReadScreen(AttachSegment s, Adapter& a);

// The abstract socket address of the channel `name`, for bind and connect;
// false when the name is too long or does not begin with the prefix.
bool AttachSocketAddress(const std::string& name, sockaddr_un& address, socklen_t& length);
