#include "hosts/attached/attached_host.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// How long the player may take to hand over its screen. It answers within
// a few milliseconds; a channel that stays silent is not one to wait for.
constexpr int kHelloTimeoutMs = 5000;
// How often a wait for the player's reply looks for a signal to end.
constexpr int kReplySliceMs = 50;
// A segment larger than this is no screen of ours.
constexpr int64_t kLargestSegment = int64_t{256} << 20;

// The process at the other end of `fd` is `pid`, run by our own user.
bool PeerIs(int fd, pid_t pid) {
    ucred cred{};
    socklen_t length = sizeof cred;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &length) == 0 && cred.pid == pid &&
           cred.uid == getuid();
}

// The descriptor a message carried, or -1; any others are closed.
int TakeDescriptor(msghdr& message) {
    int taken = -1;
    for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
        if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS) continue;
        const size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
        for (size_t i = 0; i < count; ++i) {
            int fd = -1;
            std::memcpy(&fd, CMSG_DATA(c) + i * sizeof(int), sizeof fd);
            if (taken < 0) {
                taken = fd;
            } else {
                close(fd);
            }
        }
    }
    return taken;
}

// Maps the segment when it is a sealed memory file of a sane size, so that
// it can neither shrink under the mapping nor be something else.
bool MapSegment(int fd, AttachSegment& segment, std::string& error) {
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0 || st.st_size > kLargestSegment) {
        error = "the shared screen is no memory segment of a usable size";
        return false;
    }
    const int seals = fcntl(fd, F_GET_SEALS);
    if (seals < 0 || !(seals & F_SEAL_SHRINK)) {
        error = "the shared screen could shrink while in use";
        return false;
    }
    const size_t size = static_cast<size_t>(st.st_size);
    void* base = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (base == MAP_FAILED) {
        error = std::string("the shared screen cannot be mapped (") + std::strerror(errno) + ")";
        return false;
    }
    segment = {static_cast<uint8_t*>(base), size};
    return true;
}

}  // namespace

std::unique_ptr<AttachedHost> AttachToPlayer(std::string& error) {
    error.clear();
    const char* value = std::getenv(kAttachVariable);
    if (!value) return nullptr;
    const std::string name = value;
    unsetenv(kAttachVariable);
    std::unique_ptr<AttachedHost> host(new AttachedHost());
    if (!host->Connect(name, error)) return nullptr;
    return host;
}

AttachedHost::~AttachedHost() {
    // The player takes back what the program leaves: every page, not only
    // the one on the screen.
    if (segment_.base) {
        AttachWriteScreen(segment_, Pc().adapter, true);
        munmap(segment_.base, segment_.size);
    }
    if (socket_ >= 0) close(socket_);
}

bool AttachedHost::Connect(const std::string& name, std::string& error) {
    sockaddr_un address{};
    socklen_t length = 0;
    if (!AttachSocketAddress(name, address, length)) {
        error = "the screen named in " + std::string(kAttachVariable) + " is not one of ours";
        return false;
    }
    socket_ = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (socket_ < 0 || connect(socket_, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
        error = "the program that started it offers no screen";
        return false;
    }
    // Only the parent's screen is taken: a channel named in an environment
    // handed down further belongs to another program.
    if (!PeerIs(socket_, getppid())) {
        error = "the screen offered belongs to another program than the one that started it";
        return false;
    }
    return ReceiveHello(error);
}

bool AttachedHost::ReceiveHello(std::string& error) {
    pollfd ready{socket_, POLLIN, 0};
    int waited;
    do {
        waited = poll(&ready, 1, kHelloTimeoutMs);
    } while (waited < 0 && errno == EINTR);
    if (waited <= 0) {
        error = "the program that started it did not hand over its screen";
        return false;
    }
    iovec data{&hello_, sizeof hello_};
    alignas(cmsghdr) char control[CMSG_SPACE(4 * sizeof(int))] = {};
    msghdr message{};
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    const ssize_t got = recvmsg(socket_, &message, MSG_CMSG_CLOEXEC);
    const int fd = got >= 0 ? TakeDescriptor(message) : -1;
    const bool whole = got == static_cast<ssize_t>(sizeof hello_) && !(message.msg_flags & (MSG_TRUNC | MSG_CTRUNC));
    bool ok = false;
    if (!whole || hello_.version != kAttachVersion || fd < 0) {
        error = "the program that started it answered in another protocol";
    } else if (MapSegment(fd, segment_, error)) {
        ok = AttachCheckHeader(segment_, header_, error);
        if (!ok) {
            // Nothing is ever written into a segment that failed a check.
            munmap(segment_.base, segment_.size);
            segment_ = {};
        }
    }
    if (fd >= 0) close(fd);
    return ok;
}

void AttachedHost::AdoptOptions(MachineOptions& options) const {
    options.adapter = static_cast<AdapterKind>(header_.adapterKind);
    options.mouse = header_.mousePresent != 0;
}

void AttachedHost::AdoptScreen(Machine& m) {
    AttachReadScreen(segment_, m.adapter);
    writtenGeneration_ = m.adapter.generation;
    screenWritten_ = true;
    Apply(m, hello_, true);
}

void AttachedHost::Poll(Machine& m) { Call(m, AttachCall::Poll); }
void AttachedHost::Idle(Machine& m) { Call(m, AttachCall::Idle); }
void AttachedHost::Delay(Machine& m, uint32_t ms) { Call(m, AttachCall::Delay, ms); }
void AttachedHost::Tone(uint32_t hz) { Call(Pc(), AttachCall::Tone, hz); }
void AttachedHost::Present(Machine& m) { Call(m, AttachCall::Present); }
void AttachedHost::Breathe(Machine& m) { Call(m, AttachCall::Breathe); }
void AttachedHost::AwaitChild(Machine& m) { Call(m, AttachCall::AwaitChild); }

uint64_t AttachedHost::NowMs() const {
    // The clock is the player's; asking it is a call like any other.
    const_cast<AttachedHost*>(this)->Call(Pc(), AttachCall::NowMs);
    return nowMs_;
}

// One request and its reply. The screen goes along with every call that
// may show it (a poll too: a headless step may take a snapshot).
void AttachedHost::Call(Machine& m, AttachCall call, uint32_t value) {
    if (socket_ < 0) return;
    AttachRequest request;
    request.call = call;
    request.value = value;
    const bool shows = call != AttachCall::NowMs && call != AttachCall::Tone;
    if (shows && (!screenWritten_ || m.adapter.generation != writtenGeneration_)) {
        AttachWriteScreen(segment_, m.adapter, false);
        writtenGeneration_ = m.adapter.generation;
        screenWritten_ = true;
        request.screenWritten = 1;
    }
    request.mouseMoved = m.mouse.x != mouseX_ || m.mouse.y != mouseY_;
    request.mouseX = m.mouse.x;
    request.mouseY = m.mouse.y;
    request.cursorVisible = m.mouse.cursorVisible ? 1 : 0;
    request.readsMotion = m.mouse.readsMotion ? 1 : 0;
    request.keyRoom = static_cast<uint32_t>(kKeyQueueLimit - std::min(m.keyboard.queue.size(), kKeyQueueLimit));
    AttachReply reply;
    if (send(socket_, &request, sizeof request, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof request) ||
        !Receive(reply)) {
        Lose();
        return;
    }
    Apply(m, reply, call == AttachCall::NowMs);
}

// Waits for the reply. A signal to end the program stops the wait: the
// player may be gone or ending itself. The signal may come just before the
// wait begins, so the wait is cut into slices that look at it.
bool AttachedHost::Receive(AttachReply& reply) {
    for (;;) {
        if (MachineEndRequested()) return false;
        pollfd ready{socket_, POLLIN, 0};
        const int waited = poll(&ready, 1, kReplySliceMs);
        if (waited < 0 && errno != EINTR) return false;
        if (waited <= 0) continue;
        const ssize_t got = recv(socket_, &reply, sizeof reply, MSG_TRUNC);
        if (got < 0 && errno == EINTR) continue;
        return got == static_cast<ssize_t>(sizeof reply) && reply.version == kAttachVersion;
    }
}

void AttachedHost::Apply(Machine& m, const AttachReply& reply, bool withTime) {
    const uint32_t count = std::min<uint32_t>(reply.keyCount, kKeyQueueLimit);
    for (uint32_t i = 0; i < count; ++i) KeyboardPush(m.keyboard, {reply.keys[i][0], reply.keys[i][1]});
    if (m.mouse.present) {
        m.mouse.x = std::clamp(reply.mouseX, 0, std::max(0, m.adapter.width - 1));
        m.mouse.y = std::clamp(reply.mouseY, 0, std::max(0, m.adapter.height - 1));
        m.mouse.buttons = reply.mouseButtons & (kLeftButton | kRightButton | kMiddleButton);
    }
    mouseX_ = m.mouse.x;
    mouseY_ = m.mouse.y;
    if (withTime) nowMs_ = reply.nowMs;
    if (reply.end) Lose();
}

// The player is ending or gone: the program ends as if closed, and asks
// nothing more on its way out.
void AttachedHost::Lose() {
    if (socket_ >= 0) close(socket_);
    socket_ = -1;
    MachineRequestClose();
}
