/*
 * Tests what a shot shows. Moving the pointer over the field picks one of nine aim zones, shows
 * that zone's shotgun picture and stores a smoke position in the hunt state. A shot then places
 * the smoke pictures there and starts a spent-shell flight that timer ticks advance. SetUp turns
 * both pictures on through the settings file, and sets dove frequency and warden chance to zero so
 * no doves or warden draws interfere.
 */
#include <gtest/gtest.h>

#include "support/HuntFixture.h"

using namespace qm;

namespace {

class ShotEffects : public HuntFixture {
  protected:
    void SetUp() override {
        HuntFixture::SetUp();
        dir.Write("quillmarsh.ini", "SHOWSHOTGUN=True\r\nSHOWEJECT=True\r\n");
        Hunt(0);
        G().DoveFrequency = 0;
        G().WardenChance = 0;
    }
    // Returns the index of the one visible shotgun picture, or -1 when none is shown; a second
    // visible picture fails the test.
    int ShownGun() {
        int shown = -1;
        for (int i = 0; i < 9; ++i)
            if (Game().imgShotgun[i].visible) {
                EXPECT_EQ(shown, -1) << "two shotgun pictures shown";
                shown = i;
            }
        return shown;
    }
    std::vector<bool> Smoke() {
        std::vector<bool> v;
        for (const auto& s : Game().imgSmoke) v.push_back(s.visible);
        return v;
    }
};

}  // namespace

// Zone boundaries by window x: below 1300 is zone 0, 1300 starts zone 1, 3100 to 3899 is zone 3,
// 3900 starts zone 4, 6900 to 7199 is zone 7, and 7200 up to the field's last column 9584 is zone
// 8. Each zone carries its own smoke place.
TEST_F(ShotEffects, AimZonesAcrossTheField) {
    struct Case {
        int x, zone, smokeLeft, smokeTop;
    };
    for (Case c :
         {Case{0, 0, 3645, 5085}, Case{1299, 0, 3645, 5085}, Case{1300, 1, 3870, 4905}, Case{2200, 2, 4185, 4770},
          Case{3100, 3, 4500, 4725}, Case{3899, 3, 4500, 4725}, Case{3900, 4, 4905, 4635}, Case{5700, 5, 5265, 4725},
          Case{6300, 6, 6625, 4815}, Case{6900, 7, 5895, 4950}, Case{7199, 7, 5895, 4950}, Case{7200, 8, 6300, 5130},
          Case{9584, 8, 6300, 5130}}) {
        Game().Field_MouseMove(c.x, 100);
        EXPECT_EQ(ShownGun(), c.zone) << c.x;
        EXPECT_EQ(G().SmokeLeft, c.smokeLeft) << c.x;
        EXPECT_EQ(G().SmokeTop, c.smokeTop) << c.x;
    }
}

// With the tree shown, zones are measured from x 5670: offsets 0 to 399 give zone 5, 400 to 1699
// zone 6, 1700 to 2399 zone 7, and 2400 and beyond zone 8.
TEST_F(ShotEffects, TheTreeHasItsOwnZones) {
    Game().imgTree.visible = true;
    for (auto [x, zone] : {std::pair{0, 5}, std::pair{399, 5}, std::pair{400, 6}, std::pair{1699, 6},
                           std::pair{1700, 7}, std::pair{2399, 7}, std::pair{2400, 8}, std::pair{3839, 8}}) {
        Game().Field_MouseMove(5670 + x, 1000);
        EXPECT_EQ(ShownGun(), zone) << x;
    }
    // Window x 6200 is zone 6 over the tree and zone 5 without it.
    Game().Field_MouseMove(6200, 100);
    EXPECT_EQ(ShownGun(), 6);
    Game().imgTree.visible = false;
    Game().Field_MouseMove(6200, 100);
    EXPECT_EQ(ShownGun(), 5);
}

// Only moves over the open field change the aim; a move over a dove picture or below the ground
// line leaves zone 0 and its smoke place 3645 in force.
TEST_F(ShotEffects, MovesOverOtherPicturesOrOutsideKeepTheAim) {
    Game().Field_MouseMove(100, 100);
    ASSERT_EQ(ShownGun(), 0);
    Launch(0, 1000, true, 75);
    Game().imgDove[0].left = 8000;
    Game().Field_MouseMove(8100, 1100);  // over the dove
    EXPECT_EQ(ShownGun(), 0);
    Game().Field_MouseMove(8100, 7000);  // below the ground line
    EXPECT_EQ(ShownGun(), 0);
    EXPECT_EQ(G().SmokeLeft, 3645);
}

// Turning ShowShotgun off takes effect at the next move. That move hides all nine pictures and no
// longer updates the smoke place, so zone 4's 4905, 4635 stays.
TEST_F(ShotEffects, ShotgunOffHidesThePicturesAndKeepsTheSmokePlace) {
    Game().Field_MouseMove(4000, 100);
    G().ShowShotgun = kFalse;
    EXPECT_EQ(ShownGun(), 4) << "only the next aim update hides it";
    Game().Field_MouseMove(8000, 100);
    EXPECT_EQ(ShownGun(), -1);
    EXPECT_EQ(G().SmokeLeft, 4905);
    EXPECT_EQ(G().SmokeTop, 4635);
}

// After a shot from zone 4 the shell starts at 5200, 6090. Each two-tick step moves it 100 twips
// right (50 on the first and last steps). It rises 100, 200, 300, 350 and 350 to its peak at 4790,
// then falls back the same way. The first four steps each show one smoke stage in turn. The phase
// reads 99 after the tenth step, and the picture hides on the eleventh.
TEST_F(ShotEffects, SpentShellFliesAnArcWithFourSmokeStages) {
    Game().Field_MouseMove(4000, 100);
    LoadShells(1);
    Game().Field_MouseDown(MouseButton::Left, 4000, 100);
    EXPECT_EQ(G().EjectPhase, 0);
    EXPECT_EQ(G().EjectLeft, 5200);
    EXPECT_EQ(G().EjectTop, 6090);
    for (const auto& s : Game().imgSmoke) {
        EXPECT_EQ(s.left, 4905);
        EXPECT_EQ(s.top, 4635);
    }
    struct Step {
        double left, top;
        const char* frame;
        std::vector<bool> smoke;
    };
    const std::vector<Step> steps{
        {5250, 5990, "imgShell1_1", {true, false, false, false}},
        {5350, 5790, "imgShell1_2", {false, true, false, false}},
        {5450, 5490, "imgShell1_3", {false, false, true, false}},
        {5550, 5140, "imgShell1_4", {false, false, false, true}},
        {5650, 4790, "imgShell1_5", {false, false, false, false}},
        {5750, 5140, "imgShell1_6", {false, false, false, false}},
        {5850, 5490, "imgShell1_7", {false, false, false, false}},
        {5950, 5790, "imgShell1_8", {false, false, false, false}},
        {6050, 5990, "imgShell1_9", {false, false, false, false}},
        {6100, 6090, "imgShell1_9", {false, false, false, false}},
    };
    for (size_t k = 0; k < steps.size(); ++k) {
        Ticks(2);  // 20 ms
        EXPECT_EQ(Game().imgShell.left, steps[k].left) << k;
        EXPECT_EQ(Game().imgShell.top, steps[k].top) << k;
        EXPECT_EQ(Game().imgShell.picture, steps[k].frame) << k;
        EXPECT_TRUE(Game().imgShell.visible) << k;
        EXPECT_EQ(Smoke(), steps[k].smoke) << k;
    }
    EXPECT_EQ(G().EjectPhase, 99);
    Ticks(2);
    EXPECT_FALSE(Game().imgShell.visible);
}

// A second shot two steps into the flight keeps phase 2 instead of restarting it. It still moves
// the smoke to zone 8's left, 6300, where the current stage is visible.
TEST_F(ShotEffects, AShotDuringAFlightMovesTheSmokeButStartsNoFlight) {
    G().GunCapacity = 5;
    LoadShells(2);
    Game().Field_MouseMove(100, 100);
    Game().Field_MouseDown(MouseButton::Left, 100, 100);
    Ticks(4);
    ASSERT_EQ(G().EjectPhase, 2);
    Game().tmrShotgunDelay.Stop();  // a second shot inside the flight
    Game().Field_MouseMove(8000, 100);
    Game().Field_MouseDown(MouseButton::Left, 8000, 100);
    EXPECT_EQ(G().EjectPhase, 2);
    EXPECT_EQ(Game().imgSmoke[1].left, 6300);
    EXPECT_TRUE(Game().imgSmoke[1].visible);
}

// With the eject picture off, no flight begins and the phase stays 99; over twelve steps neither a
// smoke stage nor the shell ever appears.
TEST_F(ShotEffects, EjectOffShowsNothingButStillMovesTheSmoke) {
    G().ShowEject = kFalse;
    G().ShowShotgun = kFalse;
    LoadShells(1);
    Ready();
    Game().Field_MouseDown(MouseButton::Left, 300, 300);
    EXPECT_EQ(G().EjectPhase, 99);
    EXPECT_EQ(Game().imgSmoke[0].left, 0) << "no aim update yet in this run: the field's corner";
    EXPECT_EQ(Game().imgSmoke[0].top, 0);
    for (int k = 0; k < 12; ++k) {
        Ticks(2);
        EXPECT_EQ(Smoke(), std::vector<bool>(4, false));
        EXPECT_FALSE(Game().imgShell.visible);
    }
}

// The smoke place lives in the hunt state and survives a new Hunt(). Zone 2's 4185, 4770 from the
// first hunt is used, because with the shotgun pictures off no later move replaces it.
TEST_F(ShotEffects, SmokePlaceCarriesIntoTheNextHunt) {
    Game().Field_MouseMove(2500, 100);
    dir.Write("quillmarsh.ini", "SHOWSHOTGUN=False\r\nSHOWEJECT=True\r\n");
    Hunt(2);
    G().WardenChance = 0;
    LoadShells(1);
    Ready();
    Game().Field_MouseDown(MouseButton::Left, 300, 300);
    EXPECT_EQ(Game().imgSmoke[0].left, 4185);
    EXPECT_EQ(Game().imgSmoke[0].top, 4770);
}
