#include "machine/attach_offer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "machine/machine.h"

namespace {

// Channels this process has offered so far: every name is new.
unsigned gOffersMade = 0;

int ListenOn(const std::string& name) {
    sockaddr_un address{};
    socklen_t length = 0;
    if (!AttachSocketAddress(name, address, length)) return -1;
    int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0 || listen(fd, 2) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// The process at the other end of `fd` is `pid`, run by our own user.
bool PeerIs(int fd, pid_t pid) {
    ucred cred{};
    socklen_t length = sizeof cred;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &length) == 0 && cred.pid == pid &&
           cred.uid == getuid();
}

// The mouse as the companion left it: moved by the program itself (it
// centres it, for one), its cursor shown or hidden, read by its place or
// by its motion (the host moves it accordingly at the poll that follows).
void TakeMouse(Machine& m, const AttachRequest& request) {
    if (!m.mouse.present) return;
    m.mouse.readsMotion = request.readsMotion != 0;
    if (request.mouseMoved) {
        m.mouse.x = std::clamp(request.mouseX, 0, std::max(0, m.adapter.width - 1));
        m.mouse.y = std::clamp(request.mouseY, 0, std::max(0, m.adapter.height - 1));
        if (m.mouse.cursorVisible) AdapterTouched(m.adapter);
    }
    const bool visible = request.cursorVisible != 0;
    if (visible != m.mouse.cursorVisible) {
        m.mouse.cursorVisible = visible;
        AdapterTouched(m.adapter);
    }
}

// The companion's host call, made on the player's host.
void CarryOut(Machine& m, const AttachRequest& request) {
    Host& host = *m.host;
    switch (request.call) {
        case AttachCall::Poll: host.Poll(m); break;
        case AttachCall::Idle: host.Idle(m); break;
        case AttachCall::Delay: host.Delay(m, request.value); break;
        case AttachCall::NowMs: break;
        // Through the machine, so that the tone log has the tone.
        case AttachCall::Tone: SpeakerTone(request.value); break;
        case AttachCall::Present: host.Present(m); break;
        case AttachCall::Breathe: host.Breathe(m); break;
        case AttachCall::AwaitChild: host.AwaitChild(m); break;
    }
}

// What the companion learns: the mouse, as many waiting keys as its queue
// has room for (the rest wait their turn here), whether the player is
// ending, and the time when it asked for it (the window host takes a
// program that reads the clock for one that times something).
AttachReply ReplyFor(Machine& m, uint32_t keyRoom, bool withTime) {
    AttachReply reply;
    reply.end = MachineEndRequested() ? 1 : 0;
    if (withTime) reply.nowMs = m.host->NowMs();
    reply.mouseX = m.mouse.x;
    reply.mouseY = m.mouse.y;
    reply.mouseButtons = m.mouse.present ? m.mouse.buttons : 0;
    std::deque<KeyStroke>& queue = m.keyboard.queue;
    const size_t count = std::min({static_cast<size_t>(keyRoom), kKeyQueueLimit, queue.size()});
    for (size_t i = 0; i < count; ++i) {
        reply.keys[i][0] = queue.front().ch;
        reply.keys[i][1] = queue.front().scan;
        queue.pop_front();
    }
    reply.keyCount = static_cast<uint32_t>(count);
    return reply;
}

}  // namespace

AttachOffer::AttachOffer() {
    name_ = kAttachNamePrefix + std::to_string(getpid()) + "-" + std::to_string(++gOffersMade);
    listening_ = ListenOn(name_);
    if (listening_ >= 0) variable_ = std::string(kAttachVariable) + "=" + name_;
}

AttachOffer::~AttachOffer() {
    Drop();
    if (listening_ >= 0) close(listening_);
    if (segment_.base) munmap(segment_.base, segment_.size);
    if (segmentFd_ >= 0) close(segmentFd_);
}

bool AttachOffer::AwaitChild(pid_t child, int pidFd, int ms) {
    const int channel = connection_ >= 0 ? connection_ : listening_;
    pollfd fds[2] = {{pidFd, POLLIN, 0}, {channel, POLLIN, 0}};
    const int ready = poll(fds, 2, pidFd >= 0 ? ms : std::min(ms, 2));
    if (ready > 0 && fds[1].revents != 0) {
        bool asked = false;
        if (connection_ < 0) {
            Accept(child);
        } else if (ServeOne(asked)) {
            MachineCheckEnd();
            return asked;
        }
    }
    if (connection_ >= 0) {
        MachineBreathe();
    } else {
        MachineAwaitChild();
    }
    return false;
}

void AttachOffer::TakeScreenBack() {
    Drop();
    if (!attached_) return;
    Machine& m = Pc();
    AttachReadScreen(segment_, m.adapter);
    m.mouse.readsMotion = readsMotion_;
    if (m.speaker.hz != 0) SpeakerTone(0);
}

void AttachOffer::Accept(pid_t child) {
    int fd = accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) return;
    // Every process of the machine can see the name; only the program just
    // started may take the screen.
    if (!PeerIs(fd, child)) {
        close(fd);
        return;
    }
    connection_ = fd;
    readsMotion_ = Pc().mouse.readsMotion;
    close(listening_);
    listening_ = -1;
    if (MakeSegment() && SendHello()) {
        attached_ = true;
    } else {
        Drop();
    }
}

// The segment, sealed so that neither side can shrink it under the other's
// mapping, holding the player's whole screen.
bool AttachOffer::MakeSegment() {
    const size_t size = AttachSegmentBytes();
    int fd = memfd_create("kalder-screen", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0) return false;
    void* base = MAP_FAILED;
    if (ftruncate(fd, static_cast<off_t>(size)) == 0 &&
        fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL) == 0) {
        base = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    }
    if (base == MAP_FAILED) {
        close(fd);
        return false;
    }
    segmentFd_ = fd;
    segment_ = {static_cast<uint8_t*>(base), size};
    AttachWriteHeader(segment_, Pc());
    AttachWriteScreen(segment_, Pc().adapter, true);
    return true;
}

bool AttachOffer::SendHello() {
    AttachReply hello = ReplyFor(Pc(), 0, true);
    iovec data{&hello, sizeof hello};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr message{};
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    cmsghdr* rights = CMSG_FIRSTHDR(&message);
    rights->cmsg_level = SOL_SOCKET;
    rights->cmsg_type = SCM_RIGHTS;
    rights->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(rights), &segmentFd_, sizeof(int));
    return sendmsg(connection_, &message, MSG_DONTWAIT | MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof hello);
}

bool AttachOffer::ServeOne(bool& asked) {
    AttachRequest request;
    // MSG_TRUNC: the length of the whole message, so a longer one shows.
    const ssize_t got = recv(connection_, &request, sizeof request, MSG_DONTWAIT | MSG_TRUNC);
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return false;
    if (got != static_cast<ssize_t>(sizeof request) || request.version != kAttachVersion) {
        // The companion ended (or broke the protocol): it is on its own.
        Drop();
        return false;
    }
    Machine& m = Pc();
    if (request.screenWritten) AttachReadScreen(segment_, m.adapter);
    TakeMouse(m, request);
    CarryOut(m, request);
    asked = request.call == AttachCall::Poll || request.call == AttachCall::Idle || request.call == AttachCall::Delay;
    const AttachReply reply = ReplyFor(m, request.keyRoom, request.call == AttachCall::NowMs);
    if (send(connection_, &reply, sizeof reply, MSG_DONTWAIT | MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof reply)) {
        Drop();
    }
    return true;
}

void AttachOffer::Drop() {
    if (connection_ < 0) return;
    close(connection_);
    connection_ = -1;
}
