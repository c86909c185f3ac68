// A companion never trusts a channel it did not get from its own parent:
// each broken offer below (a stranger's name, a parent that speaks another
// protocol, a segment that could shrink or holds no screen) makes it say so
// in one line and run on its own, here headless.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "machine/attach_channel.h"
#include "machine/attach_offer.h"
#include "machine/machine.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

std::string FreshName() {
    static int count = 0;
    return std::string(kAttachNamePrefix) + "test-" + std::to_string(getpid()) + "-" + std::to_string(++count);
}

// A memory segment of `size` bytes holding a proper header and screen,
// sealed against shrinking unless told otherwise; `damage` then changes it.
int MakeSegment(size_t size, bool sealed, const std::function<void(AttachSegment)>& damage) {
    int fd = memfd_create("test-screen", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0 || ftruncate(fd, static_cast<off_t>(size)) != 0) return -1;
    void* base = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (base == MAP_FAILED) return -1;
    AttachSegment segment{static_cast<uint8_t*>(base), size};
    if (size >= AttachSegmentBytes()) {
        Machine player;
        AdapterSetMode(player.adapter, 18);
        AttachWriteHeader(segment, player);
        AttachWriteScreen(segment, player.adapter, true);
    }
    if (damage) damage(segment);
    munmap(base, size);
    if (sealed) fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW);
    return fd;
}

// A player that answers the first connection to `name` with `hello` and
// the descriptor `fd` (none when -1), then holds the line until the
// companion leaves it.
class FakePlayer {
public:
    FakePlayer(const std::string& name, std::function<void(int)> answer) {
        sockaddr_un address{};
        socklen_t length = 0;
        AttachSocketAddress(name, address, length);
        listening_ = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
        bind(listening_, reinterpret_cast<const sockaddr*>(&address), length);
        listen(listening_, 1);
        thread_ = std::thread([this, answer] {
            pollfd p{listening_, POLLIN, 0};
            if (poll(&p, 1, 20000) <= 0) return;
            int connection = accept(listening_, nullptr, nullptr);
            if (connection < 0) return;
            answer(connection);
            char byte;
            while (recv(connection, &byte, 1, 0) > 0) {
            }
            close(connection);
        });
    }
    ~FakePlayer() {
        shutdown(listening_, SHUT_RDWR);
        thread_.join();
        close(listening_);
    }

private:
    int listening_ = -1;
    std::thread thread_;
};

void SendHello(int connection, const AttachReply& hello, size_t bytes, int fd) {
    iovec data{const_cast<AttachReply*>(&hello), bytes};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr message{};
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    if (fd >= 0) {
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        cmsghdr* rights = CMSG_FIRSTHDR(&message);
        rights->cmsg_level = SOL_SOCKET;
        rights->cmsg_type = SCM_RIGHTS;
        rights->cmsg_len = CMSG_LEN(sizeof(int));
        std::memcpy(CMSG_DATA(rights), &fd, sizeof fd);
    }
    sendmsg(connection, &message, MSG_NOSIGNAL);
}

struct Refusal {
    int exitCode = -1;
    std::string attached;  // what the companion recorded
    std::string err;
};

// Runs the companion probe headless with KALDER_ATTACH=`name` (or through
// `shell` as its parent) and reads what it says.
Refusal RunCompanion(const std::string& name, bool throughShell = false) {
    TempDir dir;
    RunOptions options;
    options.env = {std::string(kAttachVariable) + "=" + name, "PROBE_OUT=" + dir.File("probe.txt")};
    options.timeoutMs = 20000;
    RunResult r = throughShell ? RunProgram("/bin/sh", {"-c", "\"$0\" --headless; true", BinPath("companion_probe")},
                                            options)
                               : RunProgram(BinPath("companion_probe"), {"--headless"}, options);
    Refusal refusal{r.exitCode, {}, r.err};
    std::istringstream in(dir.Read("probe.txt"));
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("attached ", 0) == 0) refusal.attached = line.substr(9);
    }
    return refusal;
}

void ExpectRunsAlone(const Refusal& r, const std::string& why, const std::string& what) {
    EXPECT_EQ(r.exitCode, 0) << what << ": " << r.err;
    EXPECT_EQ(r.attached, "0") << what;
    EXPECT_NE(r.err.find(why), std::string::npos) << what << ": " << r.err;
    EXPECT_NE(r.err.find("; it runs on its own"), std::string::npos) << what << ": " << r.err;
}

}  // namespace

TEST(AttachedHost, ANameThatIsNoChannelOfOursIsNotFollowed) {
    ExpectRunsAlone(RunCompanion("/tmp/elsewhere"), "is not one of ours", "a path");
    ExpectRunsAlone(RunCompanion(FreshName()), "offers no screen", "a name no one listens on");
}

// The channel of a process that is not the companion's parent (here a shell
// stands between them) is refused, however well it would answer.
TEST(AttachedHost, AnotherProgramsChannelIsRefused) {
    AttachOffer offer;
    const std::string prefix = std::string(kAttachVariable) + "=";
    ASSERT_EQ(offer.Variable().rfind(prefix, 0), 0u);
    const std::string name = offer.Variable().substr(prefix.size());
    ASSERT_FALSE(name.empty());
    ExpectRunsAlone(RunCompanion(name, true), "belongs to another program", "through a shell");
}

TEST(AttachedHost, AParentOutsideTheProtocolIsNotTrusted) {
    struct Case {
        const char* what;
        const char* why;
        std::function<void(int)> answer;
    };
    const size_t size = AttachSegmentBytes();
    auto hello = [](int connection, int fd, uint32_t version = kAttachVersion, size_t bytes = sizeof(AttachReply)) {
        AttachReply reply;
        reply.version = version;
        SendHello(connection, reply, bytes, fd);
        if (fd >= 0) close(fd);
    };
    const Case cases[] = {
        {"another version", "another protocol",
         [&](int c) { hello(c, MakeSegment(size, true, nullptr), kAttachVersion + 1); }},
        {"a short hello", "another protocol", [&](int c) { hello(c, MakeSegment(size, true, nullptr), kAttachVersion, 8); }},
        {"no segment", "another protocol", [&](int c) { hello(c, -1); }},
        {"a pipe for a segment", "no memory segment",
         [&](int c) {
             int p[2];
             ASSERT_EQ(pipe(p), 0);
             close(p[1]);
             hello(c, p[0]);
         }},
        {"a segment that could shrink", "could shrink", [&](int c) { hello(c, MakeSegment(size, false, nullptr)); }},
        {"a segment too small for a header", "too small", [&](int c) { hello(c, MakeSegment(64, true, nullptr)); }},
        {"another magic", "not one of ours",
         [&](int c) { hello(c, MakeSegment(size, true, [](AttachSegment s) { s.base[0] = 'X'; })); }},
        {"a screen of no mode", "holds no screen",
         [&](int c) {
             hello(c, MakeSegment(size, true, [](AttachSegment s) {
                       reinterpret_cast<AttachSegmentHeader*>(s.base)->screen.mode = 99;
                   }));
         }},
    };
    for (const Case& c : cases) {
        const std::string name = FreshName();
        Refusal r;
        {
            FakePlayer player(name, c.answer);
            r = RunCompanion(name);
        }
        ExpectRunsAlone(r, c.why, c.what);
    }
}
