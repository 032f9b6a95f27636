/*
 * Tests how the hunt launches doves into its five slots, moves them and ends their flights. Each
 * test opens a hunt at location 0, moves time with Wait and Ticks, and either plants doves with
 * Launch or lets tmrAppear launch them. Scripted RandomSource draws fix where a launched dove
 * appears. A slot is in use exactly when its imgDove tag is non-empty, and the fixture checks that
 * this agrees with DovesAloft and with that slot's tmrDove being enabled.
 */
#include <gtest/gtest.h>

#include "support/HuntFixture.h"

using namespace qm;

namespace {

class DoveFlight : public HuntFixture {
  protected:
    void SetUp() override {
        HuntFixture::SetUp();
        Hunt(0);
    }
    // A non-empty tag is what marks a slot as holding a dove.
    int InUse() {
        int n = 0;
        for (int i = 0; i < 5; ++i) n += !Game().imgDove[i].tag.empty();
        return n;
    }
    // The slot invariants: aloft count, tag and timer agree.
    void ExpectSlotsConsistent() {
        EXPECT_EQ(G().DovesAloft, InUse());
        for (int i = 0; i < 5; ++i) EXPECT_EQ(Game().tmrDove[i]->Enabled(), !Game().imgDove[i].tag.empty()) << i;
    }
};

}  // namespace

// At frequency 0, a full minute of waiting launches nothing.
TEST_F(DoveFlight, FrequencyDecidesWhetherAnAppearTickLaunches) {
    G().DoveFrequency = 0;
    Wait(3000 * 20);
    EXPECT_EQ(G().DovesAloft, 0);

    // Slow doves stay long enough for the slots to fill: at 10 every tick launches.
    G().DoveFrequency = 10;
    G().SlowDoves = kTrue;
    // With a 1000 ms appear interval, each Wait(1000) is exactly one appear tick.
    Game().tmrAppear.SetInterval(1000);
    for (int k = 1; k <= 5; ++k) {
        Wait(1000);
        EXPECT_EQ(G().DovesAloft, k);
    }
    ExpectSlotsConsistent();
}

// The appear handler draws a number even when every slot is full. So five launching ticks use four
// draws each (appear, interval, top, side), three full ticks use one each, and a fresh source
// advanced 23 draws must match the game's next draw.
TEST_F(DoveFlight, EveryAppearTickDrawsEvenWithNoFreeSlot) {
    G().DoveFrequency = 10;
    G().SlowDoves = kTrue;
    Game().tmrAppear.SetInterval(1000);
    Wait(1000 * 5);  // five launches: four draws each
    ASSERT_EQ(G().DovesAloft, 5);
    Wait(1000 * 3);  // three ticks that launch nothing
    RandomSource fresh;
    for (int k = 0; k < 5 * 4 + 3; ++k) fresh.Next();
    EXPECT_EQ(program->random.Next(), fresh.Next());
}

TEST_F(DoveFlight, TheLowestFreeSlotIsTakenFirst) {
    G().SlowDoves = kTrue;
    for (int i = 0; i < 5; ++i) Launch(i, 100, true);
    // Freeing a slot by hand means stopping its timer, clearing its tag and lowering DovesAloft
    // together, which keeps the three things the fixture compares in agreement.
    Game().tmrDove[0]->Stop();
    Game().imgDove[0].tag.clear();
    G().DovesAloft = 4;
    G().DoveFrequency = 10;
    Wait(3000);
    EXPECT_FALSE(Game().imgDove[0].tag.empty());
    EXPECT_EQ(G().DovesAloft, 5);
}

TEST_F(DoveFlight, LaunchPlacesTheDoveByItsThreeDraws) {
    // The four draws are consumed in the order given: appear, interval, top, side.
    program->random.Script({0.0f, 0.5f, 0.999f, 0.1f});  // appear, interval, top, side
    G().DoveFrequency = 1;
    Wait(3000);
    const Image& dove = Game().imgDove[0];
    EXPECT_EQ(Game().tmrDove[0]->Interval(), 38);  // Int(0.5 * 75) + 1
    EXPECT_EQ(dove.top, 3626);                     // Int(0.999 * 3600) + 30
    // A side draw of 0.1 starts the dove at the left edge with a tag of " 200": a step of +200
    // twips per move, written in SignedText's form.
    EXPECT_EQ(dove.left, 0);
    EXPECT_EQ(dove.tag, " 200");
    EXPECT_EQ(G().DoveState[0], 1);

    // That dove has left by the next appear tick, so slot 0 serves again.
    program->random.Script({0.0f, 0.0f, 0.0f, 0.9f});
    G().SlowDoves = kTrue;
    Wait(3000);
    // A side draw of 0.9 starts the dove at 9585 from the right. Because SlowDoves was set first,
    // its step is -10, and a zero interval draw gives an interval of 1.
    EXPECT_EQ(Game().imgDove[0].left, 9585);
    EXPECT_EQ(Game().imgDove[0].top, 30);
    EXPECT_EQ(Game().imgDove[0].tag, "-10");
    EXPECT_EQ(Game().tmrDove[0]->Interval(), 1);
    EXPECT_EQ(G().DoveState[0], 5);
}

// A 10 ms interval is one clock tick, so each Ticks step moves the dove once. From the left, 47
// steps of 200 reach 9400 and the 48th step ends the flight; 958 steps of 10 reach 9580 and the
// next one ends it. From 9585 on the right, the dove ends its flight on the step that takes left
// below 0 (185 then -15, or 5 then -5).
TEST_F(DoveFlight, DovesLeaveOnTheTickTheirEdgePassesTheField) {
    struct Case {
        bool fromLeft, slow;
        int ticks;
        double lastLeft;
    };
    for (Case c : {Case{true, false, 48, 9400}, Case{false, false, 48, 185}, Case{true, true, 959, 9580},
                   Case{false, true, 959, 5}}) {
        Hunt(0);
        G().DoveFrequency = 0;
        G().SlowDoves = Flag(c.slow);
        Launch(2, 500, c.fromLeft, 10);
        Ticks(c.ticks - 1);
        EXPECT_EQ(Game().imgDove[2].left, c.lastLeft);
        EXPECT_EQ(G().DovesAloft, 1);
        Ticks(1);
        EXPECT_EQ(G().DovesAloft, 0) << c.fromLeft << c.slow;
        EXPECT_FALSE(Game().imgDove[2].visible);
        ExpectSlotsConsistent();
    }
}

// A dove flying from the right cycles through four wing frames. Once it is marked DEAD with state
// 10, it shows the hit frame once, then alternates between two fall frames.
TEST_F(DoveFlight, WingFramesCycleAndFallFramesRepeat) {
    G().DoveFrequency = 0;
    Launch(0, 100, false);
    std::vector<std::string> frames;
    for (int k = 0; k < 6; ++k) {
        Ticks(1);
        frames.emplace_back(Game().imgDove[0].picture);
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"imgDoveLeft1", "imgDoveLeft2", "imgDoveLeft3", "imgDoveLeft4",
                                                "imgDoveLeft1", "imgDoveLeft2"}));
    Game().imgDove[0].tag = "DEAD";
    G().DoveState[0] = 10;
    frames.clear();
    const double left = Game().imgDove[0].left;
    for (int k = 0; k < 7; ++k) {
        Ticks(1);
        frames.emplace_back(Game().imgDove[0].picture);
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"imgDoveHit", "imgDoveDown1", "imgDoveDown2", "imgDoveDown1",
                                                "imgDoveDown1", "imgDoveDown2", "imgDoveDown1"}));
    EXPECT_EQ(Game().imgDove[0].left, left) << "a falling dove drops straight down";
}

// Each falling tick adds 90 to top. From 30, the 50th tick leaves the dove at 4530 and the 51st at
// 4620 ends the fall; from 3629, the 10th tick reaches 4529 and the 11th at 4619 ends it.
TEST_F(DoveFlight, AFallEndsTwoThousandTwipsAboveTheGround) {
    for (auto [top, ticks] : {std::pair{30, 51}, std::pair{3629, 11}}) {
        Hunt(0);
        G().DoveFrequency = 0;
        Launch(1, top, true);
        Game().imgDove[1].tag = "DEAD";
        G().DoveState[1] = 10;
        Ticks(ticks - 1);
        EXPECT_EQ(G().DovesAloft, 1) << top;
        Ticks(1);
        EXPECT_EQ(G().DovesAloft, 0) << top;
        EXPECT_EQ(Game().imgDove[1].top, top + 90 * ticks);
        ExpectSlotsConsistent();
    }
}

// A 75 ms interval is 5 clock ticks, so 48 steps take 240 ticks. A second launch into a slot that
// has already flown stays hidden until its first 5-tick step.
TEST_F(DoveFlight, FirstFlightShowsAtLaunchLaterFlightsAfterTheFirstTick) {
    G().DoveFrequency = 0;
    Launch(3, 700, true, 75);
    EXPECT_TRUE(Game().imgDove[3].visible);
    EXPECT_EQ(Game().imgDove[3].picture, "imgDove");
    Ticks(48 * 5);
    ASSERT_EQ(G().DovesAloft, 0);
    EXPECT_FALSE(Game().imgDove[3].visible);
    Launch(3, 700, true, 75);
    EXPECT_FALSE(Game().imgDove[3].visible);
    Ticks(5);
    EXPECT_TRUE(Game().imgDove[3].visible);
}

// SlowDoves is read at launch: after 10 steps, dove 0 has moved 10 × 200 while dove 1 has moved
// only 10 × 10.
TEST_F(DoveFlight, SlowDovesSlowOnlyLaterLaunches) {
    G().DoveFrequency = 0;
    Launch(0, 100, true);
    G().SlowDoves = kTrue;
    Launch(1, 100, true);
    Ticks(10);
    EXPECT_EQ(Game().imgDove[0].left, 2000);
    EXPECT_EQ(Game().imgDove[1].left, 100);
}

TEST_F(DoveFlight, EveryRunSeesTheSameDoves) {
    auto launches = [](Program& p) {
        std::vector<std::tuple<int, double, double>> seen;
        for (int k = 0; k < 400; ++k) {
            p.clock.AdvanceMs(1000);
            for (int i = 0; i < 5; ++i) seen.emplace_back(i, p.Game()->imgDove[i].left, p.Game()->imgDove[i].top);
        }
        return seen;
    };
    // The second program uses the fixture's folder and location 0, so its only source of
    // difference would be its random draws.
    FakeShell other;
    other.folder = dir.Str();
    Program second(other, other, other);
    second.g.Location = 0;
    second.OpenHunt();
    EXPECT_EQ(launches(*program), launches(second));
}
