/*
 * Checks the key queue, which is read byte by byte: a key with a character gives that one byte, a
 * key without one gives 0 and then its scan code. Between two reads the state is therefore the
 * queue plus possibly a scan code still to come.
 */
#include <gtest/gtest.h>

#include "machine/keyboard.h"

TEST(Keyboard, ExtendedKeysReadAsZeroThenScanCode) {
    Keyboard k;
    KeyboardPush(k, {'a', 30});
    KeyboardPush(k, {0, 72});
    KeyboardPush(k, {13, 28});
    const uint8_t expected[] = {'a', 0, 72, 13};
    for (uint8_t byte : expected) {
        ASSERT_TRUE(KeyboardHasByte(k));
        EXPECT_EQ(KeyboardReadByte(k), byte);
    }
    EXPECT_FALSE(KeyboardHasByte(k));
    // An empty queue also reads as 0, so only KeyboardHasByte tells it from an extended key.
    EXPECT_EQ(KeyboardReadByte(k), 0);
}

TEST(Keyboard, ScanCodeStillWaitingCountsAsAKey) {
    Keyboard k;
    KeyboardPush(k, {0, 59});
    EXPECT_EQ(KeyboardReadByte(k), 0);
    EXPECT_TRUE(KeyboardHasByte(k));
    // Clearing must drop the pending scan code too, not just the queue.
    KeyboardClear(k);
    EXPECT_FALSE(KeyboardHasByte(k));
}

TEST(Keyboard, FullQueueDropsFurtherKeys) {
    Keyboard k;
    for (size_t i = 0; i < kKeyQueueLimit; ++i) EXPECT_TRUE(KeyboardPush(k, {'x', 45}));
    EXPECT_FALSE(KeyboardPush(k, {'y', 21}));
    EXPECT_EQ(k.queue.size(), kKeyQueueLimit);
    EXPECT_EQ(k.queue.back().ch, 'x');
}

// Ctrl-Break throws away the keys waiting and takes their place, so a full
// queue never loses it; the scan code of a key already half read stays.
TEST(Keyboard, CtrlBreakTakesThePlaceOfTheKeysWaiting) {
    Keyboard k;
    KeyboardPush(k, {0, 72});
    EXPECT_EQ(KeyboardReadByte(k), 0);
    // The queue's size ends this loop, not i.
    for (size_t i = 0; k.queue.size() < kKeyQueueLimit; ++i) KeyboardPush(k, {'x', 45});
    EXPECT_FALSE(KeyboardHasBreak(k));
    EXPECT_TRUE(KeyboardPush(k, kCtrlBreakKey));
    EXPECT_TRUE(KeyboardPush(k, {'y', 21}));
    EXPECT_TRUE(KeyboardHasBreak(k));
    ASSERT_EQ(k.queue.size(), 2u);
    EXPECT_TRUE(IsCtrlBreak(k.queue.front()));
    // The half-read key finishes first with 72; the break then reads as two zeros.
    EXPECT_EQ(KeyboardReadByte(k), 72);
    EXPECT_EQ(KeyboardReadByte(k), 0);
    EXPECT_EQ(KeyboardReadByte(k), 0);
    EXPECT_FALSE(KeyboardHasBreak(k));
}
