// The player's side of the attached host, driven by this test acting as
// the companion on the other end of the socket: who may connect, what the
// player hands over, and how it carries out a companion's calls with its
// own host and machine.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "machine/attach_offer.h"
#include "machine/machine.h"
#include "support/test_host.h"

namespace {

// The channel's name, from the environment entry the offer gives a program.
std::string ChannelName(const AttachOffer& offer) {
    const std::string prefix = std::string(kAttachVariable) + "=";
    const std::string& entry = offer.Variable();
    return entry.rfind(prefix, 0) == 0 ? entry.substr(prefix.size()) : std::string();
}

int Connect(const std::string& name) {
    sockaddr_un address{};
    socklen_t length = 0;
    if (!AttachSocketAddress(name, address, length)) return -1;
    int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Turns of the player's wait until `done` or a second has passed.
template <typename Done>
void Await(AttachOffer& offer, pid_t child, Done done) {
    for (int turn = 0; turn < 100 && !done(); ++turn) offer.AwaitChild(child, -1, 10);
}

bool Readable(int fd) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, 0) > 0;
}

// The hello: the reply and the segment's descriptor (-1 when none came).
int ReceiveHello(int fd, AttachReply& hello) {
    iovec data{&hello, sizeof hello};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr message{};
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    if (recvmsg(fd, &message, MSG_CMSG_CLOEXEC) != static_cast<ssize_t>(sizeof hello)) return -1;
    cmsghdr* rights = CMSG_FIRSTHDR(&message);
    if (!rights || rights->cmsg_type != SCM_RIGHTS) return -1;
    int segment = -1;
    std::memcpy(&segment, CMSG_DATA(rights), sizeof segment);
    return segment;
}

class AttachOfferTest : public testing::Test {
protected:
    void SetUp() override {
        MachineReset(MachineOptions{});
        AttachTestHost();
    }
    void TearDown() override {
        if (segment_.base) munmap(segment_.base, segment_.size);
        if (segmentFd_ >= 0) close(segmentFd_);
        if (companion_ >= 0) close(companion_);
        MachineReset(MachineOptions{});
    }

    // Connects as the player's child (this very process) and takes the
    // hello with its segment.
    void Attach(AttachOffer& offer) {
        companion_ = Connect(ChannelName(offer));
        ASSERT_GE(companion_, 0);
        Await(offer, getpid(), [&] { return Readable(companion_); });
        AttachReply hello;
        segmentFd_ = ReceiveHello(companion_, hello);
        ASSERT_GE(segmentFd_, 0);
        EXPECT_EQ(hello.version, kAttachVersion);
        struct stat st {};
        ASSERT_EQ(fstat(segmentFd_, &st), 0);
        void* base = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ | PROT_WRITE, MAP_SHARED, segmentFd_, 0);
        ASSERT_NE(base, MAP_FAILED);
        segment_ = {static_cast<uint8_t*>(base), static_cast<size_t>(st.st_size)};
    }

    // One call, carried out by the player; its reply.
    AttachReply Call(AttachOffer& offer, const AttachRequest& request) {
        EXPECT_EQ(send(companion_, &request, sizeof request, 0), static_cast<ssize_t>(sizeof request));
        Await(offer, getpid(), [&] { return Readable(companion_); });
        AttachReply reply;
        EXPECT_EQ(recv(companion_, &reply, sizeof reply, 0), static_cast<ssize_t>(sizeof reply));
        return reply;
    }

    int companion_ = -1;
    int segmentFd_ = -1;
    AttachSegment segment_;
};

}  // namespace

// The name is visible to every process; only the program just started may
// take the screen, and a refused caller leaves the offer open for it.
TEST_F(AttachOfferTest, OnlyTheStartedProgramTakesTheScreen) {
    AttachOffer offer;
    const int stranger = Connect(ChannelName(offer));
    ASSERT_GE(stranger, 0);
    Await(offer, getppid(), [&] { return Readable(stranger); });
    char byte = 0;
    EXPECT_EQ(recv(stranger, &byte, 1, MSG_DONTWAIT), 0) << "a process other than the child was answered";
    close(stranger);

    Attach(offer);
    AttachSegmentHeader header;
    std::string error;
    EXPECT_TRUE(AttachCheckHeader(segment_, header, error)) << error;
    // The segment cannot shrink under the companion's mapping.
    EXPECT_TRUE(fcntl(segmentFd_, F_GET_SEALS) & F_SEAL_SHRINK);
    EXPECT_EQ(ftruncate(segmentFd_, 4096), -1);
}

TEST_F(AttachOfferTest, TheChildsCallsRunOnThePlayersMachine) {
    Machine& m = Pc();
    AdapterSetMode(m.adapter, 16);
    m.adapter.pages[0][10] = 6;
    AttachOffer offer;
    Attach(offer);

    // The player's screen is in the segment as it was.
    Adapter seen;
    ASSERT_TRUE(AttachReadScreen(segment_, seen));
    EXPECT_EQ(seen.mode, 16);
    EXPECT_EQ(seen.pages[0][10], 6);

    // Keys move over as far as the companion has room; the rest wait.
    for (uint8_t ch : {'a', 'b', 'c'}) KeyboardPush(m.keyboard, {ch, 0});
    m.mouse.x = 100;
    m.mouse.y = 50;
    m.mouse.buttons = kRightButton;
    AttachRequest poll;
    poll.call = AttachCall::Poll;
    poll.keyRoom = 2;
    poll.mouseX = 100;
    poll.mouseY = 50;
    AttachReply reply = Call(offer, poll);
    EXPECT_EQ(reply.end, 0u);
    ASSERT_EQ(reply.keyCount, 2u);
    EXPECT_EQ(reply.keys[0][0], 'a');
    EXPECT_EQ(reply.keys[1][0], 'b');
    EXPECT_EQ(m.keyboard.queue.size(), 1u);
    EXPECT_EQ(reply.mouseX, 100);
    EXPECT_EQ(reply.mouseButtons, kRightButton);

    // The companion's screen and mouse become the player's.
    Adapter drawn;
    drawn.kind = m.adapter.kind;
    ASSERT_TRUE(AdapterSetMode(drawn, 18));
    drawn.pages[0][20] = 11;
    AttachWriteScreen(segment_, drawn, false);
    AttachRequest idle;
    idle.call = AttachCall::Idle;
    idle.screenWritten = 1;
    idle.mouseMoved = 1;
    idle.mouseX = 319;
    idle.mouseY = 239;
    const uint64_t before = m.host->NowMs();
    Call(offer, idle);
    EXPECT_EQ(m.adapter.mode, 18);
    EXPECT_EQ(m.adapter.pages[0][20], 11);
    EXPECT_EQ(m.mouse.x, 319);
    EXPECT_EQ(m.mouse.y, 239);
    AttachRequest clock;
    clock.call = AttachCall::NowMs;
    EXPECT_EQ(Call(offer, clock).nowMs, before + 1) << "an idle of the test host lets 1 ms pass";

    // A tone plays on the player's speaker.
    AttachRequest tone;
    tone.call = AttachCall::Tone;
    tone.value = 440;
    Call(offer, tone);
    EXPECT_EQ(m.speaker.hz, 440u);

    // When the companion has ended, its last screen is the player's and
    // its tone is silenced.
    drawn.pages[0][30] = 12;
    AttachWriteScreen(segment_, drawn, true);
    close(companion_);
    companion_ = -1;
    Await(offer, getpid(), [] { return false; });
    offer.TakeScreenBack();
    EXPECT_EQ(m.adapter.pages[0][30], 12);
    EXPECT_EQ(m.speaker.hz, 0u);
}

// A message of another size or version ends the companion's hold.
TEST_F(AttachOfferTest, AMessageOutsideTheProtocolDropsTheCompanion) {
    AttachOffer offer;
    Attach(offer);
    const char junk[5] = {1, 2, 3, 4, 5};
    ASSERT_EQ(send(companion_, junk, sizeof junk, 0), static_cast<ssize_t>(sizeof junk));
    Await(offer, getpid(), [&] { return Readable(companion_); });
    char byte = 0;
    EXPECT_EQ(recv(companion_, &byte, 1, MSG_DONTWAIT), 0);
}

// A player asked to end tells the companion so in its reply, then ends.
TEST_F(AttachOfferTest, AnEndOfThePlayerReachesTheCompanionFirst) {
    AttachOffer offer;
    Attach(offer);
    AttachRequest poll;
    poll.call = AttachCall::Poll;
    ASSERT_EQ(send(companion_, &poll, sizeof poll, 0), static_cast<ssize_t>(sizeof poll));
    MachineRequestClose();
    EXPECT_THROW(Await(offer, getpid(), [] { return false; }), ProgramEnd);
    AttachReply reply;
    ASSERT_EQ(recv(companion_, &reply, sizeof reply, MSG_DONTWAIT), static_cast<ssize_t>(sizeof reply));
    EXPECT_EQ(reply.end, 1u);
}
