#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/Clock.h"

using namespace qm;

TEST(TimerInterval, RoundsUpToWholeTicks) {
    struct Case {
        long long ms;
        Tick ticks;
    };
    for (Case c : std::vector<Case>{{0, 0}, {-5, 0}, {1, 1}, {10, 1}, {15, 1}, {16, 2}, {20, 2},
                                    {75, 5}, {570, 37}, {840, 54}, {1000, 64}, {1500, 96}, {3000, 192}})
        EXPECT_EQ(MsToTicks(c.ms), c.ticks) << c.ms << " ms";
}

TEST(Clock, FiresByDueTickThenCreationOrder) {
    Clock clock;
    std::vector<std::string> log;
    Timer slow(clock, [&] { log.push_back("slow@" + std::to_string(clock.Now())); }, 1000);  // 64 ticks
    Timer fast(clock, [&] { log.push_back("fast@" + std::to_string(clock.Now())); }, 500);   // 32 ticks
    slow.Start();
    fast.Start();
    clock.Advance(64);
    // At tick 64 both are due: the one made first fires first.
    EXPECT_EQ(log, (std::vector<std::string>{"fast@32", "slow@64", "fast@64"}));
}

TEST(Clock, CountsAreExactOverLongRuns) {
    Clock clock;
    int a = 0, b = 0;
    Timer ta(clock, [&] { ++a; }, 10);   // 1 tick
    Timer tb(clock, [&] { ++b; }, 570);  // 37 ticks
    ta.Start();
    tb.Start();
    clock.Advance(64 * 3600);  // an hour
    EXPECT_EQ(a, 64 * 3600);
    EXPECT_EQ(b, 64 * 3600 / 37);
}

TEST(Timer, StartingARunningTimerKeepsItsCountdown) {
    Clock clock;
    int fired = 0;
    Timer t(clock, [&] { ++fired; }, 1500);  // 96 ticks
    t.Start();
    clock.Advance(50);
    t.Start();
    clock.Advance(46);
    EXPECT_EQ(fired, 1);
}

TEST(Timer, NewIntervalRestartsARunningTimer) {
    Clock clock;
    std::vector<Tick> at;
    Timer t(clock, [&] { at.push_back(clock.Now()); }, 1000);
    t.Start();
    clock.Advance(40);
    t.SetInterval(500);  // 32 ticks from now
    clock.Advance(64);
    EXPECT_EQ(at, (std::vector<Tick>{72, 104}));
}

TEST(Timer, StoppedOrZeroIntervalNeverFires) {
    Clock clock;
    int fired = 0;
    Timer zero(clock, [&] { ++fired; }, 0);
    zero.Start();
    Timer stopped(clock, [&] { ++fired; }, 10);
    clock.Advance(1000);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(clock.NextDue().has_value());
}

TEST(Timer, HandlerThatStopsOrRestartsItselfHasTheLastWord) {
    Clock clock;
    int oneShot = 0;
    Timer t(clock, [&] { ++oneShot; }, 100);
    Timer stopper(clock, [&] { t.Stop(); }, 100);
    t.Start();
    stopper.Start();
    clock.Advance(100);
    EXPECT_EQ(oneShot, 1);  // fired at tick 7, then stopped by the timer made after it
}

TEST(Clock, TimeRunsBehindAHandlerThatWaits) {
    // A handler that opens a modal window lets time run meanwhile; other timers
    // fire inside it, and the waiting timer does not fire into itself.
    Clock clock;
    int inner = 0, outer = 0;
    Timer other(clock, [&] { ++inner; }, 100);  // 7 ticks
    Timer waits(clock, [&] {
        ++outer;
        clock.Advance(70);
    }, 1000);
    other.Start();
    waits.Start();
    clock.AdvanceTo(64);
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(clock.Now(), 134);
    EXPECT_EQ(inner, 134 / 7);
}

TEST(Clock, CatchUpCoalescesABacklog) {
    Clock clock;
    int fast = 0, slow = 0;
    Timer f(clock, [&] { ++fast; }, 10);
    Timer s(clock, [&] { ++slow; }, 1000);
    f.Start();
    s.Start();
    clock.CatchUp(3, 4);  // a small lag is worked off exactly
    EXPECT_EQ(fast, 3);
    clock.CatchUp(3 + 640, 4);  // ten seconds stalled: each late timer fires once
    EXPECT_EQ(fast, 4);
    EXPECT_EQ(slow, 1);
    EXPECT_EQ(clock.Now(), 643);
    clock.CatchUp(644, 4);
    EXPECT_EQ(fast, 5);
}
