/*
 * Drives the scheduler by hand with Advance, so no real time passes, and records which callbacks
 * ran and in what order. Calls wait until their due time is reached and can be withdrawn before
 * that by handle or by owner.
 */
#include "core/time/scheduler.hpp"

#include <gtest/gtest.h>

#include <string>

namespace vexlo {
namespace {

TEST(Scheduler, RunsCallsInDueOrderThenCreationOrder) {
    Scheduler scheduler;
    std::string log;
    scheduler.After(0.5, [&] { log += 'c'; });
    scheduler.After(0.2, [&] { log += 'a'; });
    scheduler.After(0.2, [&] { log += 'b'; });
    scheduler.Advance(0.1);
    EXPECT_EQ(log, "");
    scheduler.Advance(0.1);
    EXPECT_EQ(log, "ab");
    scheduler.Advance(1.0);
    EXPECT_EQ(log, "abc");
}

TEST(Scheduler, CallMadeWhileAdvancingRunsInTheSameAdvanceWhenDue) {
    Scheduler scheduler;
    std::string log;
    // The call with no delay is due at once and runs before Advance returns, while the one 0.5
    // later falls beyond 0.2 and stays pending.
    scheduler.After(0.1, [&] {
        log += 'a';
        scheduler.After(0.0, [&] { log += 'b'; });
        scheduler.After(0.5, [&] { log += 'c'; });
    });
    scheduler.Advance(0.2);
    EXPECT_EQ(log, "ab");
    EXPECT_DOUBLE_EQ(scheduler.Now(), 0.2);
}

TEST(Scheduler, CancellingAnOwnerDropsOnlyItsCalls) {
    Scheduler scheduler;
    int mine = 0;
    int other = 0;
    // Owners are told apart by address, not by value: both ints are 0, yet cancelling one leaves
    // the other's call pending.
    const int owner = 0;
    const int otherOwner = 0;
    scheduler.After(0.1, [&] { ++mine; }, &owner);
    const Scheduler::Handle kept = scheduler.After(0.1, [&] { ++other; }, &otherOwner);
    const Scheduler::Handle dropped = scheduler.After(0.1, [&] { ++other; });
    scheduler.Cancel(dropped);
    EXPECT_TRUE(scheduler.HasPending(&owner));
    scheduler.CancelOwner(&owner);
    EXPECT_FALSE(scheduler.HasPending(&owner));
    EXPECT_TRUE(scheduler.IsPending(kept));
    scheduler.Advance(1.0);
    EXPECT_EQ(mine, 0);
    EXPECT_EQ(other, 1);
}

}  // namespace
}  // namespace vexlo
