/*
 * Tests what a hit on a dove pays and what it starts. The hunt opens at location 1 with no
 * launches and no warden, a full five-shell gun, and five doves planted in slots 0 to 4 stepping
 * every 75 ms. A single pays 5 points and $1; a hit within a second of the previous one makes a
 * double (10 points, $2), guarded by tmrDouble, and then a triple (25 points, $5), guarded by
 * tmrTriple. A run of straight hits also pays a mystery bonus, and the tests check the limit
 * messages, game over and the status bar as well.
 */
#include <gtest/gtest.h>

#include "support/HuntFixture.h"

using namespace qm;

namespace {

class HitScoring : public HuntFixture {
  protected:
    void SetUp() override {
        HuntFixture::SetUp();
        Hunt(1);
        G().DoveFrequency = 0;
        G().WardenChance = 0;
        G().GunCapacity = 5;
        LoadShells(5);
        for (int i = 0; i < 5; ++i) Launch(i, 300 + 700 * i, true, 75);
    }
    // Waits `ms`, then fires at dove i.
    void ShootAfter(int i, long long ms) {
        Wait(ms);
        Hit(i);
    }
    // For long runs of hits: waits, then fires a full gun at a dove freshly
    // launched into the slot once its last dove has left the field.
    void ShootFresh(int i, long long ms = 1500) {
        Wait(ms);
        // Refilling the gun to five shells keeps long runs from clicking on empty. The slot must
        // be vacated before it is launched into again.
        G().ShellsInGun = 5;
        LeaveField(i);
        Launch(i, 300 + 700 * i, true, 75);
        Hit(i);
    }
};

}  // namespace

// The running totals are 5, then 5 + 10, then 15 + 25 points, and $1, then $3, then $8.
TEST_F(HitScoring, SingleDoubleTripleEarnFortyPointsAndEightDollars) {
    Hit(0);
    EXPECT_EQ(Game().imgDove[0].tag, "DEAD");
    EXPECT_EQ(G().DoveState[0], 10);
    EXPECT_EQ(G().Score, 5);
    EXPECT_EQ(G().Money, 1);
    EXPECT_EQ(Game().lblMessage.caption, "Go for a double!");
    EXPECT_TRUE(Game().tmrDouble.Enabled());
    ShootAfter(1, 600);
    EXPECT_EQ(G().Score, 15);
    EXPECT_EQ(G().Money, 3);
    EXPECT_EQ(G().DoublesCount, 1);
    EXPECT_EQ(Game().lblMessage.caption, "Try to get a triple!");
    EXPECT_FALSE(Game().tmrDouble.Enabled());
    EXPECT_TRUE(Game().tmrTriple.Enabled());
    ShootAfter(2, 600);
    EXPECT_EQ(G().Score, 40);
    EXPECT_EQ(G().Money, 8);
    EXPECT_EQ(G().TriplesCount, 1);
    EXPECT_EQ(Game().lblMessage.caption, "GREAT SHOOTING!");
    EXPECT_FALSE(Game().tmrDouble.Enabled());
    EXPECT_FALSE(Game().tmrTriple.Enabled());
    EXPECT_EQ(G().Bag, 3);
    EXPECT_EQ(G().DovesBagged, 3);
    EXPECT_TRUE(Game().cmdBuy.enabled) << "$8 buys a $5 box";
    // "GREAT SHOOTING!" stays until the next hit.
    Wait(5000);
    EXPECT_EQ(Game().lblMessage.caption, "GREAT SHOOTING!");
}

// A second hit 1001 ms later falls outside the chance, so it scores as another single and starts a
// new chain. The reload test waits 570 + 840 ms, which is 37 + 54 = 91 ticks, well past the 64
// ticks of a second.
TEST_F(HitScoring, ADoubleNeedsTheSecondHitWithinASecondAndNoReload) {
    Hit(0);
    ShootAfter(1, 1001);  // 1001 ms after the first: the chance ran out
    EXPECT_EQ(G().Score, 10);
    EXPECT_EQ(G().DoublesCount, 0);
    EXPECT_EQ(Game().lblMessage.caption, "Go for a double!");

    Wait(1000);  // that chance runs out too; the message clears
    EXPECT_EQ(Game().lblMessage.caption, "");
    Hit(2);
    Wait(570);
    Game().cmdLoad_Click();
    Wait(840);  // the reload's 840 ms push the next hit past the second
    Hit(3);
    EXPECT_EQ(G().DoublesCount, 0);
    EXPECT_EQ(G().Score, 20);
}

// Pressing on a falling dove, or with the right button, changes nothing: no shot, shell, sound or
// score. Of the two presses that follow, only the first fires; the second lands during that shot's
// delay, so ShotsFired ends at 2.
TEST_F(HitScoring, PressesThatCannotShootAreIgnored) {
    Hit(0);
    Wait(600);
    const auto before = std::make_tuple(G().ShotsFired, G().ShellsInGun, shell.sounds.size(), G().Score);
    Hit(0);  // falling
    Game().imgDove_MouseDown(1, MouseButton::Right);
    EXPECT_EQ(std::make_tuple(G().ShotsFired, G().ShellsInGun, shell.sounds.size(), G().Score), before);
    EXPECT_EQ(Game().imgDove[1].tag, " 200");
    Hit(1);
    Hit(2);  // during the shot's delay
    EXPECT_EQ(Game().imgDove[2].tag, " 200");
    EXPECT_EQ(G().ShotsFired, 2);
}

// An empty gun plays only the click sound; the dove, the streak and the running double chance are
// all left as they were.
TEST_F(HitScoring, AnEmptyGunClicksAndScoresNothing) {
    Hit(0);
    Wait(600);
    G().ShellsInGun = 0;
    G().HitStreak = 1;
    Hit(1);
    EXPECT_EQ(shell.sounds.back(), "click.wav");
    EXPECT_EQ(Game().imgDove[1].tag, " 200");
    EXPECT_EQ(G().HitStreak, 1);
    EXPECT_TRUE(Game().tmrDouble.Enabled()) << "the chain is untouched";
}

// Five hits pay 5 × 5 points plus a 50-point bonus, and $5 plus $5. Each bonus raises the number
// of hits needed and the points it pays by one and 10. The miss at 9000,6000 counts as a shot and
// restarts the run, so six hits then pay 30 + 60 (total 165) and seven pay 35 + 70 (total 270).
TEST_F(HitScoring, MysteryBonusGrowsRunByRun) {
    // Five straight hits, far apart (singles), pay the first bonus of 50.
    for (int k = 0; k < 5; ++k) ShootFresh(k);
    EXPECT_EQ(G().Score, 5 * 5 + 50);
    EXPECT_EQ(G().Money, 5 * 1 + 5);
    EXPECT_EQ(G().HitStreak, 0);
    EXPECT_EQ(G().MysteryBonusStreak, 6);
    EXPECT_EQ(G().MysteryBonusPoints, 60);
    EXPECT_EQ(Game().pctMysteryBonus.left, 2745);
    EXPECT_EQ(Game().pctMysteryBonus.top, 90);
    Wait(3000);
    EXPECT_EQ(Game().pctMysteryBonus.left, 10035);
    EXPECT_EQ(Game().pctMysteryBonus.top, 6855);

    // A miss resets the run, not the growth: the next bonus needs six and pays 60.
    Ready();
    Game().Field_MouseDown(MouseButton::Left, 9000, 6000);
    EXPECT_EQ(G().ShotsFired, 6) << "the miss was a shot";
    for (int k = 0; k < 6; ++k) ShootFresh(k % 5);
    EXPECT_EQ(G().Score, 75 + 6 * 5 + 60);
    for (int k = 0; k < 7; ++k) ShootFresh(k % 5);
    EXPECT_EQ(G().Score, 165 + 7 * 5 + 70);
    EXPECT_EQ(G().MysteryBonusPoints, 80);
}

// Starting from a streak of 3, the double is the fifth straight hit, so the double's 10 points and
// $2 and the 50-point, $5 bonus are both paid.
TEST_F(HitScoring, ABonusOnADoublePaysBoth) {
    G().HitStreak = 3;
    Hit(0);
    ShootAfter(1, 600);
    EXPECT_EQ(G().Score, 5 + 10 + 50);
    EXPECT_EQ(G().Money, 1 + 2 + 5);
    EXPECT_EQ(Game().lblMessage.caption, "Try to get a triple!");
}

// With a limit of 15, the 15th bagged dove brings the information notice and the 16th brings the
// warning. The 17th brings nothing, because OverLimitWarned has been set.
TEST_F(HitScoring, LimitNoticeThenOverLimitWarningOnce) {
    G().DoveLimit = 15;
    for (int k = 1; k <= 17; ++k) {
        ShootFresh(k % 5);
        std::vector<std::string> titles;
        for (const auto& m : shell.messages) titles.push_back(m.title);
        if (k < 15) {
            EXPECT_TRUE(titles.empty()) << k;
        } else if (k <= 16) {
            EXPECT_EQ(titles.size(), static_cast<size_t>(k - 14)) << k;
        }
    }
    ASSERT_EQ(shell.messages.size(), 2u);
    EXPECT_EQ(shell.messages[0].title, "Dove Limit");
    EXPECT_EQ(shell.messages[0].text,
              "You've reached the limit on doves.  It's probably best that you finish hunting now");
    EXPECT_EQ(shell.messages[0].icon, MsgIcon::Information);
    EXPECT_EQ(shell.messages[1].title, "Over the Limit");
    EXPECT_EQ(shell.messages[1].text,
              "You're over the limit.  I suggest you finish now before you attract the attention of the game "
              "warden!");
    EXPECT_EQ(shell.messages[1].icon, MsgIcon::Warning);
    EXPECT_EQ(G().OverLimitWarned, kTrue);
}

// A limit of 1 makes the first hit the notice and the second the warning. The message handler
// waits inside the warning box, so the doves keep moving and tmrDouble runs out before the hit is
// scored.
TEST_F(HitScoring, TimeRunsBehindTheOverLimitWarning) {
    G().DoveLimit = 1;
    Hit(0);  // the limit notice
    // The second hit, 600 ms later, would be a double; but the warning stays
    // open for two seconds and the chance runs out behind it.
    double leftBefore = 0;
    shell.onMessage = [&](const FakeMessage& m) {
        if (m.title != "Over the Limit") return;
        leftBefore = Game().imgDove[3].left;
        Wait(2000);
    };
    ShootAfter(1, 600);
    EXPECT_EQ(G().DoublesCount, 0);
    EXPECT_EQ(G().Score, 10) << "two singles";
    EXPECT_GT(Game().imgDove[3].left, leftBefore) << "doves fly on behind the box";
    EXPECT_EQ(Game().lblMessage.caption, "Go for a double!");
}

// The last shell, with none in reserve, ends the game before the hit pays. The hit's $1 then makes
// $5, which enables Buy, and buying refills the reserve and enables Load again.
TEST_F(HitScoring, TheHitsMoneyCanReopenTheShopAfterGameOver) {
    G().ShellsInGun = 1;
    G().ShellsLeft = 0;
    G().Money = 4;
    Hit(0);
    EXPECT_EQ(Game().pctGameOver.left, 3105) << "game over is tested before the hit pays";
    EXPECT_FALSE(Game().tmrAppear.Enabled());
    EXPECT_EQ(G().Money, 5);
    EXPECT_TRUE(Game().cmdBuy.enabled);
    Game().cmdBuy_Click();
    EXPECT_EQ(G().ShellsLeft, 25);
    EXPECT_TRUE(Game().cmdLoad.enabled);
}

// A hit writes the bag count to panel 1 and starts tmrStatusBar, which is no longer enabled 1500
// ms later.
TEST_F(HitScoring, StatusBarRefreshesAgainAfterAHit) {
    Hit(0);
    EXPECT_EQ(Game().sbrStatus[1].text, "Current Bag:  1");
    EXPECT_TRUE(Game().tmrStatusBar.Enabled());
    Wait(1500);
    EXPECT_FALSE(Game().tmrStatusBar.Enabled());
}
