/*
 * Tests the game warden, who may come after a shot or a hit. Each check takes draws from the
 * program's random source in order: the first decides an unplugged gun and the second a bag over
 * the limit. A visit opens the frmGameWarden modal with a siren and applies the penalty. SetUp
 * uses location 1 with no doves and three shells loaded. Shoot() stops the delay timer so that
 * several shots fit in one test.
 */
#include <gtest/gtest.h>

#include "hunt/frmGameWarden.h"
#include "support/HuntFixture.h"

using namespace qm;

namespace {

class Warden : public HuntFixture {
  protected:
    void SetUp() override {
        HuntFixture::SetUp();
        Hunt(1);
        G().DoveFrequency = 0;
        LoadShells(3);
        Ready();
    }
    void Shoot() {
        Game().tmrShotgunDelay.Stop();
        Game().Field_MouseDown(MouseButton::Left, 300, 300);
    }
};

}  // namespace

// A draw r maps to x = 1 + 10r, and the warden comes when x is at most the chance. With chance 2,
// r = 0.1 gives 2 and catches, while r = 0.1001 gives just over 2 and does not. Chance 0 never
// catches. The first draw is taken even when the gun is plugged, and only a catch on it skips the
// second.
TEST_F(Warden, DrawsDecideAgainstTheChanceSetting) {
    // r = 0 gives x = 1, r = 0.1 gives 2, r = 0.95 gives 10.5.
    struct Case {
        int chance;
        bool unplugged, overLimit;
        std::vector<float> draws;
        int violation;  // 0: no visit
        size_t drawsUsed;
    };
    const std::vector<Case> cases{
        {0, true, true, {0.0f, 0.0f}, 0, 2},
        {1, true, false, {0.0f, 0.0f}, 2, 1},
        {1, true, false, {0.00001f, 0.0f}, 0, 2},
        {2, true, false, {0.1f, 0.0f}, 2, 1},
        {2, true, false, {0.1001f, 0.0f}, 0, 2},
        {2, false, true, {0.0f, 0.1f}, 1, 2},
        {2, false, true, {0.0f, 0.11f}, 0, 2},
        {10, true, true, {0.89f, 0.0f}, 2, 1},   // both at once: the gun is caught first
        {10, true, true, {0.95f, 0.5f}, 1, 2},   // first test fails, the limit is tested
        {10, false, false, {0.0f, 0.0f}, 0, 2},  // no violation: still two draws
        {10, false, true, {0.5f, 0.95f}, 0, 2},
    };
    for (const auto& c : cases) {
        Hunt(1);
        G().DoveFrequency = 0;
        G().WardenViolation = 0;
        G().ShellsInGun = 3;
        G().WardenChance = static_cast<i16>(c.chance);
        if (c.unplugged) G().GunCapacity = 5;
        if (c.overLimit) G().Bag = static_cast<i16>(G().DoveLimit + 1);
        shell.log.clear();
        shell.sounds.clear();
        Ready();
        // Each draw is queued on its own, so the count left after the shot shows how many draws it
        // used.
        for (float d : c.draws) program->random.Script({d});
        Shoot();
        const size_t used = c.draws.size() - program->random.ScriptLeft();
        // Clear what is left for the next case.
        while (program->random.ScriptLeft()) program->random.Next();
        SCOPED_TRACE(testing::Message() << "chance " << c.chance << " draws " << c.draws[0] << ", " << c.draws[1]);
        EXPECT_EQ(used, c.drawsUsed);
        EXPECT_EQ(G().WardenViolation, c.violation);
        // Violation 2 is the gun and 1 the limit. Any visit opens exactly one modal, and the siren
        // is the last sound instead of the shot.
        EXPECT_EQ(shell.Modals().size(), c.violation ? 1u : 0u);
        EXPECT_EQ(shell.sounds.back(), c.violation ? "siren.wav" : "shotgun2.wav");
    }
}

// The check runs before the hit's dove is counted. At the hit the bag is 15, not over the limit of
// 15, so no visit follows; the next shot sees 16 and is caught on the limit draw.
TEST_F(Warden, TheHitThatGoesOverTheLimitCannotBringHim) {
    G().DoveLimit = 15;
    G().Bag = 15;
    G().WardenChance = 10;
    Launch(0, 3000, true, 75);
    program->random.Script({0.5f, 0.0f});  // the limit test would catch
    Game().imgDove_MouseDown(0, MouseButton::Left);
    EXPECT_TRUE(shell.Modals().empty());
    EXPECT_EQ(G().Bag, 16);
    program->random.Script({0.5f, 0.0f});
    Shoot();
    EXPECT_EQ(shell.Modals(), std::vector<std::string>{"frmGameWarden"});
    EXPECT_EQ(G().WardenViolation, 1);
}

// Halving rounds half to even: score 45 becomes 22 and money 7 becomes 4. The later tests give
// money 5 to 2, 3 to 2 and -3 to -2, and shells 25 to 12.
TEST_F(Warden, TooManyDovesHalvesPointsAndMoney) {
    G().Score = 45;
    G().Money = 7;
    G().Bag = 20;
    G().WardenChance = 2;
    program->random.Script({0.5f, 0.0f});
    Shoot();
    ASSERT_TRUE(program->Warden());
    EXPECT_EQ(G().Score, 22);
    EXPECT_EQ(G().Money, 4);
    EXPECT_EQ(program->Warden()->pctWarden.picture, "pcpTooManyDoves");
    EXPECT_EQ(program->Warden()->lblMessage.caption,
              "The Game Warden takes half of your points and fines you half of your money!");
    EXPECT_EQ(Game().sbrStatus[3].text, "Money: $ 4.00") << "the status bar is refreshed after he leaves";
}

// Only the shells left are halved; the loaded ones stay. The warden picture is 261 by 319 pixels
// at 15 twips each.
TEST_F(Warden, UnpluggedGunHalvesShellsPlugsAndFines) {
    G().GunCapacity = 5;
    G().ShellsInGun = 5;
    G().ShellsLeft = 25;
    G().Money = 3;
    G().WardenChance = 2;
    program->random.Script({0.0f});
    Shoot();
    EXPECT_EQ(G().ShellsLeft, 12);
    EXPECT_EQ(G().ShellsInGun, 4) << "loaded shells stay; one was fired";
    EXPECT_EQ(G().GunCapacity, 3);
    EXPECT_EQ(G().Money, 2);
    EXPECT_EQ(program->Warden()->pctWarden.picture, "pcpTooManyShells");
    EXPECT_EQ(program->Warden()->pctWarden.width, 261 * 15);
    EXPECT_EQ(program->Warden()->pctWarden.height, 319 * 15);
    EXPECT_EQ(program->Warden()->lblMessage.caption,
              "The Game Warden takes half of your shells, plugs your gun, and fines you half of your money!");
}

// The fine leaves money at 2, below the price of 5, with Buy still enabled. Buying then takes
// money to -3, and that purchase disables Buy.
TEST_F(Warden, AFineCanLeaveTheShopOpenAndMoneyNegative) {
    G().Money = 5;
    Game().cmdBuy.enabled = true;
    G().Bag = 20;
    G().WardenChance = 2;
    G().Money = 5;
    program->random.Script({0.5f, 0.0f});
    Shoot();
    EXPECT_EQ(G().Money, 2);
    EXPECT_TRUE(Game().cmdBuy.enabled) << "the fine does not re-check the Buy button";
    Game().cmdBuy_Click();
    EXPECT_EQ(G().Money, -3);
    EXPECT_FALSE(Game().cmdBuy.enabled);
    EXPECT_EQ(Game().sbrStatus[3].text, "Money: $-3.00");
    // A negative fine halves to even, toward zero here.
    G().Bag = 20;
    program->random.Script({0.5f, 0.0f});
    Shoot();
    EXPECT_EQ(G().Money, -2);
}

// Timers keep running while the warden's modal is open. The callback's one-second wait lets the
// hit dove fall, the spent-shell flight finish and the double chance from the first hit expire.
// The first hit is checked against a limit of 50, so only the second hit brings him.
TEST_F(Warden, AChanceIsLostBehindHisWindow) {
    G().WardenChance = 2;
    G().Bag = 20;
    G().DoveLimit = 50;
    G().ShellsInGun = 3;
    Launch(0, 300, true, 75);
    Launch(1, 1300, true, 75);
    Game().imgDove_MouseDown(0, MouseButton::Left);  // a single; its double chance runs
    Wait(600);
    G().DoveLimit = 10;  // now over the limit: the next shot may bring him
    G().ShowEject = kTrue;
    double fallBefore = 0, fallAfter = 0;
    int ejectAfter = 0;
    shell.OnNextModal<frmGameWarden>([&](frmGameWarden&) {
        fallBefore = Game().imgDove[0].top;
        Wait(1000);  // he talks for a second
        fallAfter = Game().imgDove[0].top;
        ejectAfter = G().EjectPhase;
    });
    program->random.Script({0.5f, 0.0f});
    Game().imgDove_MouseDown(1, MouseButton::Left);
    EXPECT_EQ(shell.Modals(), std::vector<std::string>{"frmGameWarden"});
    EXPECT_EQ(G().DoublesCount, 0) << "the double chance ran out behind the window";
    EXPECT_EQ(Game().lblMessage.caption, "Go for a double!");
    EXPECT_GT(fallAfter, fallBefore) << "the hit dove falls on behind the window";
    EXPECT_EQ(ejectAfter, 99) << "the spent shell finished its flight behind the window";
}

// A dove two steps from leaving flies off while the modal waits. The hit still adds it to the bag,
// but its slot ends up free, with an empty tag, no dove aloft and its timer off.
TEST_F(Warden, ADoveThatFliesOffBehindHisWindowStillCountsButFreesItsSlot) {
    G().WardenChance = 2;
    G().Bag = 20;
    G().DoveLimit = 10;
    G().OverLimitWarned = kTrue;
    Launch(2, 300, false, 10);
    Game().imgDove[2].left = 400;  // two steps from leaving
    shell.OnNextModal<frmGameWarden>([&](frmGameWarden&) { Wait(500); });
    program->random.Script({0.5f, 0.0f});
    Game().imgDove_MouseDown(2, MouseButton::Left);
    EXPECT_EQ(G().Bag, 21);
    EXPECT_EQ(Game().imgDove[2].tag, "") << "a free slot is not marked as falling";
    EXPECT_EQ(G().DovesAloft, 0);
    EXPECT_FALSE(Game().tmrDove[2]->Enabled());
}
