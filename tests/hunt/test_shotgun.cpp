/*
 * Tests firing, loading and buying through the game window's mouse and button handlers. A left
 * press with a loaded, ready gun fires, costs a point of bonus and blocks presses for 570 ms. A
 * load, or a right press, adds one shell and blocks for 840 ms. Buying turns money into a box of
 * shells, and the pointer shape shows whether a press will count. SetUp uses location 1 with no
 * doves and no warden, then calls Ready().
 */
#include <gtest/gtest.h>

#include "support/HuntFixture.h"

using namespace qm;

namespace {

class Shotgun : public HuntFixture {
  protected:
    void SetUp() override {
        HuntFixture::SetUp();
        Hunt(1);
        G().DoveFrequency = 0;  // no doves unless a test launches them
        G().WardenChance = 0;
        Ready();
    }
    // Presses at 300, 300, a point inside the field.
    void Press(MouseButton b = MouseButton::Left) { Game().Field_MouseDown(b, 300, 300); }
    std::vector<bool> Indicators() {
        std::vector<bool> v;
        for (const auto& s : Game().pctShell) v.push_back(s.visible);
        return v;
    }
};

}  // namespace

// Hunt(1) again gives a fresh window on which Ready() has not yet been called, so a press there
// makes no sound at all; after Ready() the same press gives the empty click.
TEST_F(Shotgun, APressBeforeThePointerMovedIsIgnored) {
    Hunt(1);
    Press();
    EXPECT_TRUE(shell.sounds.empty()) << "not even the empty click";
    Ready();
    Press();
    EXPECT_EQ(shell.sounds, std::vector<std::string>{"click.wav"});
}

// An empty press clicks and breaks the hit streak, but fires nothing, takes no bonus and starts no
// delay. The value drawn from a RandomSource built from the program's source must still be the
// program's next value afterwards, which proves the press drew nothing.
TEST_F(Shotgun, AnEmptyGunOnlyClicks) {
    G().HitStreak = 4;
    const float next = RandomSource(program->random).Next();
    Press();
    EXPECT_EQ(shell.sounds, std::vector<std::string>{"click.wav"});
    EXPECT_EQ(G().ShotsFired, 0);
    EXPECT_EQ(G().ShotBonus, 100);
    EXPECT_FALSE(Game().tmrShotgunDelay.Enabled());
    EXPECT_EQ(G().HitStreak, 0);
    EXPECT_EQ(program->random.Next(), next) << "an empty click must not ask the warden";
}

// A shot sets the delay interval to 570 and enables Load at once, because the gun is no longer
// full.
TEST_F(Shotgun, AShotCountsBlocksAndCostsTheBonus) {
    LoadShells(3);
    EXPECT_EQ(Indicators(), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_FALSE(Game().cmdLoad.enabled) << "the gun is full";
    Press();
    EXPECT_EQ(shell.sounds.back(), "shotgun2.wav");
    EXPECT_EQ(G().ShotsFired, 1);
    EXPECT_EQ(G().ShellsInGun, 2);
    EXPECT_EQ(Indicators(), (std::vector<bool>{true, true, false, false, false}));
    EXPECT_EQ(G().ShotBonus, 99);
    EXPECT_TRUE(Game().cmdLoad.enabled) << "usable at once, during the shot's delay";
    EXPECT_EQ(Game().sbrStatus[5].text, "Score:  0   Bonus:  99");
    EXPECT_EQ(Game().tmrShotgunDelay.Interval(), 570);

    // Presses during the 570 ms (37 ticks) do nothing, silently.
    const auto sounds = shell.sounds.size();
    // The block must still hold after 36 ticks and lift on the 37th, after which a press fires
    // again.
    Ticks(36);
    Press();
    Press(MouseButton::Right);
    EXPECT_EQ(G().ShotsFired, 1);
    EXPECT_EQ(shell.sounds.size(), sounds);
    Ticks(1);
    EXPECT_FALSE(Game().tmrShotgunDelay.Enabled());
    Press();
    EXPECT_EQ(G().ShotsFired, 2);
}

// Each right press moves one shell from ShellsLeft into the gun, and each 840 ms wait lets the
// loading block end. At three shells the Load button is disabled, so the fourth press changes
// nothing: 25 shells become 22 left and 3 loaded.
TEST_F(Shotgun, RightPressLoadsOnlyWhenTheLoadButtonIsEnabled) {
    Press(MouseButton::Right);
    EXPECT_EQ(G().ShellsInGun, 1);
    EXPECT_EQ(G().ShellsLeft, 24);
    Wait(840);
    Press(MouseButton::Right);
    Wait(840);
    Press(MouseButton::Right);
    Wait(840);
    EXPECT_EQ(G().ShellsInGun, 3);
    Press(MouseButton::Right);  // full: the button is disabled
    EXPECT_EQ(G().ShellsInGun, 3);
    EXPECT_EQ(G().ShellsLeft, 22);
}

// Loading at tick 10 of the 570 ms shot block restarts the timer at 840, so it runs 54 ticks from
// the click rather than ending when the shot's block would have.
TEST_F(Shotgun, LoadingDuringAShotsDelayRestartsItAt840) {
    LoadShells(2);
    Press();
    Ticks(10);
    Game().cmdLoad_Click();
    EXPECT_EQ(G().ShellsInGun, 2);
    Ticks(53);
    EXPECT_TRUE(Game().tmrShotgunDelay.Enabled());
    Ticks(1);  // 840 ms = 54 ticks after the click
    EXPECT_FALSE(Game().tmrShotgunDelay.Enabled());
    EXPECT_TRUE(Game().cmdLoad.enabled);
}

// The bonus never drops below 0. A shot at 0 stays 0, and a purchase costs 5 bonus here (100 to 95
// in the next test), so it takes 3 down to 0, not to -2.
TEST_F(Shotgun, ShotBonusNeverGoesBelowZero) {
    LoadShells(1);
    G().ShotBonus = 0;
    Press();
    EXPECT_EQ(G().ShotBonus, 0);
    G().Money = 20;
    G().ShotBonus = 3;
    Game().cmdBuy_Click();
    EXPECT_EQ(G().ShotBonus, 0);
}

// Price 5 and box size 25 are this location's defaults, so money 10 becomes 5 and 25 shells become
// 50. Buy stays enabled while money is at least the price and is disabled once money falls below
// it.
TEST_F(Shotgun, BuyingShells) {
    G().Money = 10;
    Game().cmdBuy.enabled = true;
    Game().cmdBuy_Click();
    EXPECT_EQ(G().Money, 5);
    EXPECT_EQ(G().ShellsLeft, 50);
    EXPECT_EQ(G().ShotBonus, 95);
    EXPECT_EQ(shell.sounds.back(), "cashreg.wav");
    EXPECT_TRUE(Game().cmdBuy.enabled) << "money equal to the price still buys";
    Game().cmdBuy_Click();
    EXPECT_FALSE(Game().cmdBuy.enabled);
    EXPECT_EQ(Game().sbrStatus[3].text, "Money: $ 0.00");

    // With a full gun the Load button stays as it was.
    LoadShells(3);
    ASSERT_FALSE(Game().cmdLoad.enabled);
    G().Money = 5;
    Game().cmdBuy_Click();
    EXPECT_FALSE(Game().cmdLoad.enabled);
}

// With no shells left and no money, the last shot shows pctGameOver at 3105, 1300, stops new doves
// and disables Buy. A dove already aloft still moves, but even a reloaded and readied gun no
// longer fires.
TEST_F(Shotgun, TheLastShellWithNoMoneyEndsTheShooting) {
    G().ShellsLeft = 1;
    LoadShells(1);
    ASSERT_EQ(G().ShellsLeft, 0);
    G().DoveFrequency = 10;
    Launch(4, 3000, true, 75);
    Press();
    EXPECT_EQ(Game().pctGameOver.left, 3105);
    EXPECT_EQ(Game().pctGameOver.top, 1300);
    EXPECT_FALSE(Game().tmrAppear.Enabled());
    EXPECT_FALSE(Game().cmdBuy.enabled);
    // The dove already aloft keeps flying; no new ones come; the field is dead.
    const double left = Game().imgDove[4].left;
    Wait(1000);
    EXPECT_GT(Game().imgDove[4].left, left);
    EXPECT_EQ(G().DovesAloft, 1);
    G().ShellsInGun = 1;
    Ready();
    Press();
    EXPECT_EQ(G().ShotsFired, 1);
}

// Capacity 5 shows all five indicators, the extra two at 3870 and 3510. After the capacity drops
// back to 3, each shot still fires from the five loaded. Load is enabled only below three: after
// the shots it shows 4 (off), 3 (off) and 2 (on).
TEST_F(Shotgun, AnUnpluggedGunShowsFiveShells) {
    G().GunCapacity = 5;
    LoadShells(5);
    EXPECT_EQ(Indicators(), (std::vector<bool>(5, true)));
    EXPECT_EQ(Game().pctShell[3].left, 3870);
    EXPECT_EQ(Game().pctShell[4].left, 3510);
    // Plugged again with five loaded: all can be fired; Load returns below three.
    G().GunCapacity = 3;
    for (int k = 0; k < 3; ++k) {
        Press();
        EXPECT_EQ(Game().cmdLoad.enabled, G().ShellsInGun < 3);
        Wait(570);
    }
    EXPECT_EQ(G().ShellsInGun, 2);
}

// The field ends at x 9584 and y 6569, so a move one twip beyond either edge gives the arrow. A
// press below the ground line fires only once the end of a delay has set the crosshair.
TEST_F(Shotgun, PointerIsTheGunsReadySignal) {
    frmGame& w = Game();
    LoadShells(1);
    w.Field_MouseMove(9584, 6569);
    EXPECT_EQ(w.pointer, Pointer::Crosshair);
    w.Field_MouseMove(9585, 100);
    EXPECT_EQ(w.pointer, Pointer::Arrow);
    w.Field_MouseMove(100, 6570);
    EXPECT_EQ(w.pointer, Pointer::Arrow);
    // A press on the window below the ground line is ignored while the arrow shows...
    w.Field_MouseDown(MouseButton::Left, 100, 6700);
    EXPECT_EQ(G().ShotsFired, 0);
    // ...but the end of a delay sets the crosshair wherever the mouse is.
    w.cmdLoad_Click();
    Wait(840);
    EXPECT_EQ(w.pointer, Pointer::Crosshair);
    w.Field_MouseDown(MouseButton::Left, 100, 6700);
    EXPECT_EQ(G().ShotsFired, 1);
    // During a delay, inside the field: no-drop; over a dove: its own crosshair.
    w.Field_MouseMove(300, 300);
    EXPECT_EQ(w.pointer, Pointer::NoDrop);
    Launch(0, 1000, true, 75);
    w.imgDove[0].left = 2000;
    EXPECT_EQ(w.PointerAt(2100, 1100), Pointer::Crosshair);
    EXPECT_EQ(w.PointerAt(300, 300), Pointer::NoDrop);
}

// With the tree shown, a dove behind it cannot be hit: the pointer shows no-drop, and a press
// neither fires nor marks the dove. Without the tree, a press at 6200 lies over both doves'
// pictures, and only dove 1 becomes DEAD.
TEST_F(Shotgun, TheTreeShieldsDovesAndShowsNoDrop) {
    frmGame& w = Game();
    w.imgTree.visible = true;
    LoadShells(1);
    Launch(0, 1000, true, 75);
    w.imgDove[0].left = 6000;  // behind the tree
    w.Field_MouseMove(6100, 1100);
    EXPECT_EQ(w.imgTree.pointer, Pointer::NoDrop);
    EXPECT_EQ(w.PointerAt(6100, 1100), Pointer::NoDrop);
    w.Field_MouseDown(MouseButton::Left, 6100, 1100);
    EXPECT_EQ(G().ShotsFired, 0);
    EXPECT_EQ(w.imgDove[0].tag, " 200");
    // In front of the field, the higher dove takes the press.
    w.imgTree.visible = false;
    Launch(1, 1000, true, 75);
    w.imgDove[1].left = 6100;
    w.Field_MouseDown(MouseButton::Left, 6200, 1100);
    EXPECT_EQ(w.imgDove[1].tag, "DEAD");
    EXPECT_EQ(w.imgDove[0].tag, " 200");
}
