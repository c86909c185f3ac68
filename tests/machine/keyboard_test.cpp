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
    EXPECT_EQ(KeyboardReadByte(k), 0);
}

TEST(Keyboard, ScanCodeStillWaitingCountsAsAKey) {
    Keyboard k;
    KeyboardPush(k, {0, 59});
    EXPECT_EQ(KeyboardReadByte(k), 0);
    EXPECT_TRUE(KeyboardHasByte(k));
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
