#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "forms/Clock.h"

using namespace qm;

TEST(TimerInterval, RoundsUpToWholeTicks) {
    struct Case {
        long long ms;
        Tick ticks;
    };
    for (Case c : std::vector<Case>{{0, 0},
                                    {-5, 0},
                                    {1, 1},
                                    {10, 1},
                                    {15, 1},
                                    {16, 2},
                                    {20, 2},
                                    {75, 5},
                                    {570, 37},
                                    {840, 54},
                                    {1000, 64},
                                    {1500, 96},
                                    {3000, 192}})
        EXPECT_EQ(MsToTicks(c.ms), c.ticks) << c.ms << " ms";
}

TEST(Clock, FiresByDueTickThenCreationOrder) {
    Clock clock;
    std::vector<std::string> log;
    Timer slow(
        clock, [&] { log.push_back("slow@" + std::to_string(clock.Now())); }, 1000);  // 64 ticks
    Timer fast(
        clock, [&] { log.push_back("fast@" + std::to_string(clock.Now())); }, 500);  // 32 ticks
    slow.Start();
    fast.Start();
    clock.Advance(64);
    // At tick 64 both are due: the one made first fires first.
    EXPECT_EQ(log, (std::vector<std::string>{"fast@32", "slow@64", "fast@64"}));
}

TEST(Clock, CountsAreExactOverLongRuns) {
    Clock clock;
    int a = 0, b = 0;
    Timer ta(
        clock, [&] { ++a; }, 10);  // 1 tick
    Timer tb(
        clock, [&] { ++b; }, 570);  // 37 ticks
    ta.Start();
    tb.Start();
    clock.Advance(64 * 3600);  // an hour
    EXPECT_EQ(a, 64 * 3600);
    EXPECT_EQ(b, 64 * 3600 / 37);
}

TEST(Timer, StartingARunningTimerKeepsItsCountdown) {
    Clock clock;
    int fired = 0;
    Timer t(
        clock, [&] { ++fired; }, 1500);  // 96 ticks
    t.Start();
    clock.Advance(50);
    t.Start();
    clock.Advance(46);
    EXPECT_EQ(fired, 1);
}

TEST(Timer, NewIntervalRestartsARunningTimer) {
    Clock clock;
    std::vector<Tick> at;
    Timer t(
        clock, [&] { at.push_back(clock.Now()); }, 1000);
    t.Start();
    clock.Advance(40);
    t.SetInterval(500);  // 32 ticks from now
    clock.Advance(64);
    EXPECT_EQ(at, (std::vector<Tick>{72, 104}));
}

TEST(Timer, StoppedOrZeroIntervalNeverFires) {
    Clock clock;
    int fired = 0;
    Timer zero(
        clock, [&] { ++fired; }, 0);
    zero.Start();
    Timer stopped(
        clock, [&] { ++fired; }, 10);
    clock.Advance(1000);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(clock.NextDue().has_value());
}

TEST(Timer, HandlerThatStopsOrRestartsItselfHasTheLastWord) {
    Clock clock;
    int oneShot = 0;
    Timer t(
        clock, [&] { ++oneShot; }, 100);
    Timer stopper(
        clock, [&] { t.Stop(); }, 100);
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
    Timer other(
        clock, [&] { ++inner; }, 100);  // 7 ticks
    Timer waits(
        clock,
        [&] {
        ++outer;
        clock.Advance(70);
        },
        1000);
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
    Timer f(
        clock, [&] { ++fast; }, 10);
    Timer s(
        clock, [&] { ++slow; }, 1000);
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

// Timers started, stopped, given new intervals, destroyed and made again from
// inside one another's handlers, as windows do, fire exactly as a plain list
// of timers scanned for the earliest (due, creation order) would fire them.
TEST(Clock, ScheduleChangesFromHandlersMatchAPlainList) {
    constexpr int kTimers = 12;
    struct Plain {
        bool on = false;
        int ms = 0;
        Tick due = 0;
        std::uint64_t order = 0;
    };
    struct Rng {
        std::uint32_t s;
        unsigned Next(unsigned n) {
            s = s * 1664525u + 1013904223u;
            return (s >> 8) % n;
        }
    };

    Clock clock;
    std::vector<std::unique_ptr<Timer>> timers(kTimers);
    std::vector<int> fired;
    Rng realRng{7};

    Tick plainNow = 0;
    std::uint64_t plainOrders = 0;
    std::vector<Plain> plain(kTimers);
    std::vector<int> expected;
    Rng plainRng{7};

    std::function<void(int)> make;
    // One change to timer k; `self` is the timer whose handler makes it, which
    // is never destroyed from its own handler.
    auto change = [&](Rng& r, int self, auto&& apply) {
        const int k = static_cast<int>(r.Next(kTimers));
        const unsigned op = r.Next(4);
        const int ms = static_cast<int>(r.Next(100));
        if (op == 3 && k == self) return;
        apply(k, op, ms);
    };
    auto changeReal = [&](int self) {
        change(realRng, self, [&](int k, unsigned op, int ms) {
            Timer& t = *timers[k];
            if (op == 0) t.SetInterval(ms);
            if (op == 1) t.Start();
            if (op == 2) t.Stop();
            if (op == 3) {
                timers[k].reset();
                make(k);
                timers[k]->SetInterval(ms);
            }
        });
    };
    auto changePlain = [&](int self) {
        change(plainRng, self, [&](int k, unsigned op, int ms) {
            Plain& t = plain[k];
            if (op == 0) {
                t.ms = ms;
                if (t.on) t.due = plainNow + MsToTicks(ms);
            }
            if (op == 1 && !t.on) {
                t.on = true;
                t.due = plainNow + MsToTicks(t.ms);
            }
            if (op == 2) t.on = false;
            if (op == 3) t = Plain{false, ms, 0, plainOrders++};
        });
    };
    make = [&](int k) {
        timers[k] = std::make_unique<Timer>(clock, [&, k] {
            fired.push_back(k);
            changeReal(k);
        });
    };
    auto plainAdvanceTo = [&](Tick target) {
        for (;;) {
            int next = -1;
            for (int k = 0; k < kTimers; ++k) {
                const Plain& t = plain[k];
                if (!t.on || t.ms <= 0) continue;
                if (next < 0 || t.due < plain[next].due || (t.due == plain[next].due && t.order < plain[next].order))
                    next = k;
            }
            if (next < 0 || plain[next].due > target) break;
            plainNow = std::max(plainNow, plain[next].due);
            plain[next].due += MsToTicks(plain[next].ms);
            expected.push_back(next);
            changePlain(next);
        }
        plainNow = std::max(plainNow, target);
    };

    for (int k = 0; k < kTimers; ++k) {
        make(k);
        plain[k].order = plainOrders++;
        const int ms = 10 + 7 * k;
        timers[k]->SetInterval(ms);
        timers[k]->Start();
        plain[k].ms = ms;
        plain[k].on = true;
        plain[k].due = MsToTicks(ms);
    }
    Rng steps{99};
    for (int round = 0; round < 3000; ++round) {
        // A change from outside any handler, the same on both sides.
        changeReal(-1);
        changePlain(-1);
        const Tick step = 1 + static_cast<Tick>(steps.Next(40));
        clock.Advance(step);
        plainAdvanceTo(plainNow + step);
        ASSERT_EQ(fired, expected) << "round " << round;
        ASSERT_EQ(clock.Now(), plainNow);
        for (int k = 0; k < kTimers; ++k) {
            ASSERT_EQ(timers[k]->Enabled(), plain[k].on) << "timer " << k;
            if (plain[k].on && plain[k].ms > 0) {
                ASSERT_EQ(timers[k]->Due(), plain[k].due) << "timer " << k;
            }
        }
    }
    EXPECT_GT(fired.size(), 10000u);  // the run really exercised the schedule
}
