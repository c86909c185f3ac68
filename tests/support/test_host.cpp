/*
 * Fails and abandons a test at its millionth poll; one static host is reset and attached on every
 * call.
 */
#include "support/test_host.h"

#include <gtest/gtest.h>

#include "machine/machine.h"

void TestHost::Poll(Machine&) {
    if (++polls_ != kPollLimit) return;
    ADD_FAILURE() << "the code under test waited for input that never came";
    MachineAbandon(99);
}

void AttachTestHost() {
    static TestHost host;
    host = TestHost{};
    MachineAttachHost(&host);
}
