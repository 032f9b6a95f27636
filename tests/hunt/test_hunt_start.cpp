/*
 * Checks how a hunt starts and what the game window does besides shooting. ResetHunt loads the
 * location's built-in settings, copies them into the Baseline fields and then reads the settings
 * file. Hunt(n) from the fixture returns the window loaded for location n. The tests call the
 * window's handlers directly and read the results back from three places: the shared HuntState
 * through G(), the fake desktop's records of sounds, messages, modals and closes, and the settings
 * file in the fixture's temporary folder.
 */
#include <gtest/gtest.h>

#include "run/IniFile.h"
#include "run/ResetHunt.h"
#include "screens/frmScoring.h"
#include "support/HuntFixture.h"

using namespace qm;

// Each case pairs a location number with the dove frequency, appear interval and dove limit it
// must load; every other setting is the same at each location. The folder does not exist, so
// nothing can come from a settings file.
TEST(ResetHunt, LoadsEachLocationsDefaultsAndBaselines) {
    struct Case {
        int location, frequency, appear, limit;
    };
    for (Case c : {Case{0, 4, 3000, 13}, Case{1, 5, 2000, 15}, Case{2, 6, 1500, 13}, Case{3, 7, 1000, 20}}) {
        FakeDesktop shell;
        shell.folder = "/nonexistent-quillmarsh-folder";
        HuntState g;
        g.Location = static_cast<i16>(c.location);
        // Leftovers of an earlier, customised and finished hunt.
        g.DoveLimit = 30;
        g.Cheated = kTrue;
        g.SlowDoves = kTrue;
        g.Money = -7;
        g.ShotBonus = 3;
        g.Score = 45;
        g.ShellsLeft = 2;
        g.ShotgunDelay = 570;
        g.Bag = 9;
        g.MysteryBonusPoints = 80;
        ResetHunt(g, shell);
        SCOPED_TRACE(c.location);
        EXPECT_EQ(g.DoveFrequency, c.frequency);
        EXPECT_EQ(g.AppearInterval, c.appear);
        EXPECT_EQ(g.DoveLimit, c.limit);
        EXPECT_EQ(g.ShellsPerBox, 25);
        EXPECT_EQ(g.BoxPrice, 5);
        EXPECT_EQ(g.GunCapacity, 3);
        EXPECT_EQ(g.WardenChance, 2);
        // Each Baseline field must equal the value just loaded, because CheatCheck later measures
        // the live settings against these copies.
        EXPECT_EQ(g.BaselineDoveFrequency, g.DoveFrequency);
        EXPECT_EQ(g.BaselineAppearInterval, g.AppearInterval);
        EXPECT_EQ(g.BaselineDoveLimit, g.DoveLimit);
        EXPECT_EQ(g.BaselineShellsPerBox, g.ShellsPerBox);
        EXPECT_EQ(g.BaselineBoxPrice, g.BoxPrice);
        EXPECT_EQ(g.BaselineGunCapacity, g.GunCapacity);
        EXPECT_EQ(g.BaselineWardenChance, g.WardenChance);
        // Money, bonus and scoring values go back to fixed starting amounts whatever the earlier
        // hunt left; for example Money -7 returns to 0 and ShotBonus 3 returns to 100.
        EXPECT_EQ(g.Money, 0);
        EXPECT_EQ(g.ShotBonus, 100);
        EXPECT_EQ(g.MysteryBonusStreak, 5);
        EXPECT_EQ(g.MysteryBonusPoints, 50);
        EXPECT_EQ(g.DoveCount, 5);
        EXPECT_EQ(g.SinglePoints, 5);
        EXPECT_EQ(g.DoublePoints, 10);
        EXPECT_EQ(g.TriplePoints, 25);
        // Both flags return to kFalse, so a finished hunt's slow-dove choice or cheat mark never
        // reaches the new one.
        EXPECT_EQ(g.SlowDoves, kFalse);
        EXPECT_EQ(g.Cheated, kFalse);
        // Only the hunt window's load sets these.
        EXPECT_EQ(g.Score, 45);
        EXPECT_EQ(g.ShellsLeft, 2);
        EXPECT_EQ(g.ShotgunDelay, 570);
        EXPECT_EQ(g.Bag, 9);
    }
}

// The temporary folder starts empty, so with no settings file the display flags read kFalse and
// both high-score strings are empty.
TEST(ResetHunt, RereadsTheSettingsFileLast) {
    TempDir dir;
    FakeDesktop shell;
    shell.folder = dir.Str();
    HuntState g;
    ResetHunt(g, shell);
    EXPECT_EQ(g.ShowShotgun, kFalse);
    EXPECT_EQ(g.ShowEject, kFalse);
    EXPECT_EQ(g.ShowTree, kFalse);
    EXPECT_EQ(g.HighScoreName, "");
    EXPECT_EQ(g.HighScore, "");

    // A high score held only in memory stays without a file, and is replaced
    // by the file's value once there is one.
    g.HighScore = "400";
    ResetHunt(g, shell);
    EXPECT_EQ(g.HighScore, "400");
    // The file's lines end in CR LF, the same ending the settings file has when the program writes
    // it (see the Terminate test below).
    dir.Write("quillmarsh.ini", "HighScore=300\r\nSHOWTREE=True\r\n");
    ResetHunt(g, shell);
    EXPECT_EQ(g.HighScore, "300");
    EXPECT_EQ(g.ShowTree, kTrue);
}

class HuntWindow : public HuntFixture {};

// For each location the window must show that location's picture, a Dove Limit panel with its
// limit, and the appear timer running at its interval; the rest of the start state is the same
// everywhere.
TEST_F(HuntWindow, LoadSequenceAtEachLocation) {
    struct Case {
        int location;
        const char* picture;
        const char* limitPanel;
        int appear;
    };
    for (Case c : {Case{0, "pcpMorning", "Dove Limit:  13", 3000}, Case{1, "pcpOriginal", "Dove Limit:  15", 2000},
                   Case{2, "pcpAfternoon", "Dove Limit:  13", 1500}, Case{3, "pcpEngland", "Dove Limit:  20", 1000}}) {
        SCOPED_TRACE(c.location);
        frmGame& w = Hunt(c.location);
        EXPECT_EQ(w.picture, c.picture);
        // The panels in order are limit, bag, shells left, money, total and the score/bonus pair;
        // the total 100 is score 0 plus bonus 100.
        EXPECT_EQ(Panels(), (std::vector<std::string>{c.limitPanel, "Current Bag:  0", "Shells Left:  25",
                                                      "Money: $ 0.00", "Total:  100", "Score:  0   Bonus:  100"}));
        EXPECT_EQ(G().ScorePanelText, "Score:  0   Bonus:  100");
        EXPECT_EQ(w.width, 9595);
        EXPECT_EQ(w.height, 7770);
        EXPECT_EQ(w.caption, "Quillmarsh");
        EXPECT_TRUE(w.enabled);
        EXPECT_EQ(w.tmrAppear.Interval(), c.appear);
        EXPECT_TRUE(w.tmrAppear.Enabled());
        EXPECT_TRUE(w.tmrShellAnimation.Enabled());
        EXPECT_FALSE(w.tmrShotgunDelay.Enabled());
        // The shot-delay timer starts idle but is already set to 840 ms, matching ShotgunDelay; a
        // shot later sets it to 570, as the shotgun tests show.
        EXPECT_EQ(w.tmrShotgunDelay.Interval(), 840);
        EXPECT_EQ(G().ShotgunDelay, 840);
        EXPECT_FALSE(w.cmdBuy.enabled);
        EXPECT_TRUE(w.cmdLoad.enabled);
        EXPECT_FALSE(w.pctCheater.visible);
        EXPECT_EQ(G().ShellsLeft, 25);
        EXPECT_EQ(G().ShellsInGun, 0);
        // EjectPhase 99 is the idle value: in the shot-effect tests the spent-shell flight starts
        // at 0 and ends back at 99.
        EXPECT_EQ(G().EjectPhase, 99);
        EXPECT_EQ(G().DovesAloft, 0);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(G().DoveState[i], 1);
            EXPECT_FALSE(w.pctShell[i].visible);
            EXPECT_EQ(w.imgDove[i].tag, "");
        }
    }
}

// The strip below the field: each control's place is the form's, in twips
// (left, top, width, height); the view only converts it.
TEST_F(HuntWindow, StripControlsSitWhereTheLayoutPutsThem) {
    using Place = std::array<int, 4>;
    // Reduces a control to {left, top, width, height}; left and top are cast because they need not
    // be held as int.
    auto place = [](const auto& c) {
        return Place{static_cast<int>(c.left), static_cast<int>(c.top), c.width, c.height};
    };
    frmGame& w = Hunt(0);
    EXPECT_EQ(place(w.cmdLoad), (Place{5355, 6705, 555, 510}));
    EXPECT_EQ(place(w.cmdBuy), (Place{6840, 6750, 1230, 510}));
    EXPECT_EQ(place(w.cmdExit), (Place{8235, 6750, 1230, 510}));
    EXPECT_EQ(place(w.lblMessage), (Place{1350, 6975, 0, 0})) << "sized to its text";
    EXPECT_EQ(place(w.pctCheater), (Place{180, 6660, 975, 285}));
    // Slots 0 to 2 run rightward in 360-twip steps from 4230; slots 3 and 4, which only an
    // unplugged gun fills, continue leftward to 3870 and 3510.
    const int shellLefts[] = {4230, 4590, 4950, 3870, 3510};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(place(w.pctShell[i]), (Place{shellLefts[i], 6795, 300, 300})) << i;
}

// Score, bag, the over-limit warning and the hit streak set here must all come back zero or kFalse
// after Hunt(). SHOWTREE is read again on every Hunt(), as the second call with False shows.
TEST_F(HuntWindow, StartsWithTheFileValuesAndCarriesTheWindowVariables) {
    G().Score = 77;
    G().Bag = 4;
    G().OverLimitWarned = kTrue;
    G().HitStreak = 3;
    dir.Write("quillmarsh.ini", "SHOWTREE=True\r\n");
    frmGame& w = Hunt(0);
    EXPECT_TRUE(w.imgTree.visible);
    EXPECT_EQ(G().Score, 0);
    EXPECT_EQ(G().Bag, 0);
    EXPECT_EQ(G().OverLimitWarned, kFalse);
    EXPECT_EQ(G().HitStreak, 0);
    dir.Write("quillmarsh.ini", "SHOWTREE=False\r\n");
    EXPECT_FALSE(Hunt(0).imgTree.visible);
}

// A pixel is 15 twips here, and left is always centred: at 1024 px, (15360 - 9595) / 2 = 2882. Top
// is centred only at 1024 px wide, (11520 - 7770) / 2 = 1875. At 800 x 600 top stays 205. At 1280
// x 1024 top is a third of the centred value, 3795 / 3 = 1265.
TEST_F(HuntWindow, TopIsCentredOnlyOnA1024PixelScreen) {
    struct Case {
        int widthPx, heightPx, left, top;
    };
    for (Case c : {Case{1024, 768, (15360 - 9595) / 2, (11520 - 7770) / 2}, Case{800, 600, (12000 - 9595) / 2, 205},
                   Case{1280, 1024, (19200 - 9595) / 2, ((15360 - 7770) / 2) / 3}}) {
        shell.screen.widthTwips = c.widthPx * 15;
        shell.screen.heightTwips = c.heightPx * 15;
        frmGame& w = Hunt(0);
        EXPECT_EQ(w.left, c.left) << c.widthPx;
        EXPECT_EQ(w.top, c.top) << c.widthPx;
    }
}

// Total is score plus bonus, 45 + 7 = 52. The money text puts a minus sign where a non-negative
// amount gets a space, "$-3.00" against "$ 0.00".
TEST_F(HuntWindow, StatusBarShowsNegativeMoneyAndSums) {
    Hunt(3);
    G().Money = -3;
    G().Score = 45;
    G().ShotBonus = 7;
    Game().RefreshStatusBar();
    EXPECT_EQ(Game().sbrStatus[3].text, "Money: $-3.00");
    EXPECT_EQ(Game().sbrStatus[4].text, "Total:  52");
    EXPECT_EQ(Game().sbrStatus[5].text, "Score:  45   Bonus:  7");
    // The bonus is still 7, so the sum 32767 + 7 goes past 32767, yet the total panel must read
    // exactly 32767.
    G().Score = 32767;
    Game().RefreshStatusBar();
    EXPECT_EQ(Game().sbrStatus[4].text, "Total:  32767");
}

// The panel shows score 10, which was set after the first Start, so the refresh reads the state
// when the timer fires; after firing, the timer is off.
TEST_F(HuntWindow, StatusBarTimerRefreshesOnceThenStops) {
    frmGame& w = Hunt(0);
    w.tmrStatusBar.Start();
    G().Score = 10;
    Time().AdvanceMs(1000);
    w.tmrStatusBar.Start();  // a second start does not restart the countdown
    Time().AdvanceMs(500);
    EXPECT_EQ(w.sbrStatus[5].text, "Score:  10   Bonus:  100");
    EXPECT_FALSE(w.tmrStatusBar.Enabled());
}

// Panels are clicked by 1-based number, so panel 6 is sbrStatus[5]. While the scoring window is
// open the score panel is drawn sunken, and it is raised again after the window closes.
TEST_F(HuntWindow, OnlyTheScorePanelOpensTheScoringWindow) {
    frmGame& w = Hunt(0);
    std::vector<Bevel> during;
    shell.OnNextModal<frmScoring>([&](frmScoring&) { during.push_back(w.sbrStatus[5].bevel); });
    for (int panel = 1; panel <= 5; ++panel) w.sbrStatus_PanelClick(panel);
    EXPECT_TRUE(shell.Modals().empty());
    w.sbrStatus_PanelClick(6);
    ASSERT_EQ(shell.Modals(), std::vector<std::string>{"frmScoring"});
    EXPECT_EQ(during, std::vector<Bevel>{Bevel::Sunken});
    EXPECT_EQ(w.sbrStatus[5].bevel, Bevel::Raised);

    // A panel whose text no longer matches the last refresh does nothing.
    w.sbrStatus[5].text = "stale";
    w.sbrStatus_PanelClick(6);
    EXPECT_EQ(shell.Modals().size(), 1u);
}

// mnuSoundOn_Click sets SoundOn from the item's new check mark rather than flipping SoundOn. A new
// hunt re-checks the item without turning sound on, so the first click there unchecks it and sound
// stays off.
TEST_F(HuntWindow, SoundItemFollowsItsCheckMarkAcrossHunts) {
    frmGame* w = &Hunt(0);
    EXPECT_TRUE(w->mnuSoundOn.checked);
    w->mnuSoundOn_Click();
    EXPECT_EQ(G().SoundOn, kFalse);
    // With sound off, PlaySoundEffect leaves nothing in the fake desktop's sound record.
    w->PlaySoundEffect("click.wav");
    EXPECT_TRUE(shell.sounds.empty());

    // Next hunt: checked again although sound stays off.
    w = &Hunt(1);
    EXPECT_TRUE(w->mnuSoundOn.checked);
    EXPECT_EQ(G().SoundOn, kFalse);
    w->mnuSoundOn_Click();  // follows the check mark: sound stays off
    EXPECT_EQ(G().SoundOn, kFalse);
    EXPECT_FALSE(w->mnuSoundOn.checked);
    w->mnuSoundOn_Click();
    EXPECT_EQ(G().SoundOn, kTrue);
    EXPECT_TRUE(w->mnuSoundOn.checked);
    w->PlaySoundEffect("Pump Reload.wav");
    EXPECT_EQ(shell.sounds, std::vector<std::string>{"Pump Reload.wav"});
}

// The box text is "Best Hunter: " plus the name and six spaces, two CR LF pairs, then "High Score:
// " and the score. With both strings empty, only the fixed parts remain.
TEST_F(HuntWindow, HighScoreBoxText) {
    frmGame& w = Hunt(0);
    w.mnuScore_Click();
    G().HighScoreName = "Ann";
    G().HighScore = "250";
    w.mnuScore_Click();
    ASSERT_EQ(shell.messages.size(), 2u);
    EXPECT_EQ(shell.messages[0].text, "Best Hunter:       \r\n\r\nHigh Score: ");
    EXPECT_EQ(shell.messages[1].text, "Best Hunter: Ann      \r\n\r\nHigh Score: 250");
    EXPECT_EQ(shell.messages[1].title, "High Score");
    EXPECT_EQ(shell.messages[1].icon, MsgIcon::Information);
    EXPECT_EQ(shell.messages[1].buttons, MsgButtons::Ok);
}

// Each case edits one setting after a location-2 hunt has loaded. CheatCheck must then set Cheated
// and show pctCheater exactly when some setting moved the easier way from its Baseline. A gun
// capacity of 5 is not marked, and a Cheated flag already on stays on.
TEST_F(HuntWindow, CheatCheckMarksOnlyEasierSettings) {
    struct Case {
        const char* what;
        void (*change)(HuntState&);
        bool marks;
    };
    const std::vector<Case> cases{
        {"nothing changed", [](HuntState&) {}, false},
        {"more doves", [](HuntState& g) { g.DoveFrequency += 1; }, true},
        {"fewer doves", [](HuntState& g) { g.DoveFrequency -= 1; }, false},
        {"doves more often", [](HuntState& g) { g.AppearInterval -= 1000; }, true},
        {"doves less often", [](HuntState& g) { g.AppearInterval += 1000; }, false},
        {"higher limit", [](HuntState& g) { g.DoveLimit += 1; }, true},
        {"lower limit", [](HuntState& g) { g.DoveLimit -= 1; }, false},
        {"bigger boxes", [](HuntState& g) { g.ShellsPerBox += 1; }, true},
        {"smaller boxes", [](HuntState& g) { g.ShellsPerBox -= 1; }, false},
        {"cheaper boxes", [](HuntState& g) { g.BoxPrice -= 1; }, true},
        {"dearer boxes", [](HuntState& g) { g.BoxPrice += 1; }, false},
        {"less warden", [](HuntState& g) { g.WardenChance -= 1; }, true},
        {"more warden", [](HuntState& g) { g.WardenChance += 1; }, false},
        {"unplugged gun", [](HuntState& g) { g.GunCapacity = 5; }, false},
        {"slow doves chosen", [](HuntState& g) { g.Cheated = kTrue; }, true},
        {"fewer doves, dearer boxes",
         [](HuntState& g) {
        g.DoveFrequency -= 2;
        g.BoxPrice += 10;
         },
         false},
        };
    // A fresh Hunt(2) for each case resets both the settings and the mark, so one case's change
    // cannot leak into the next.
    for (const auto& c : cases) {
        frmGame& w = Hunt(2);
        c.change(G());
        w.CheatCheck();
        EXPECT_EQ(IsOn(G().Cheated), c.marks) << c.what;
        EXPECT_EQ(w.pctCheater.visible, c.marks) << c.what;
    }
}

// Setting ShellsPerBox back to its baseline does not clear the mark; only the next Hunt() resets
// Cheated and hides the picture.
TEST_F(HuntWindow, AMarkStaysAndTheNextHuntStartsClean) {
    frmGame& w = Hunt(0);
    G().ShellsPerBox += 1;
    w.CheatCheck();
    G().ShellsPerBox = G().BaselineShellsPerBox;
    w.CheatCheck();
    EXPECT_EQ(G().Cheated, kTrue);
    EXPECT_TRUE(w.pctCheater.visible);
    frmGame& next = Hunt(0);
    EXPECT_EQ(G().Cheated, kFalse);
    EXPECT_FALSE(next.pctCheater.visible);
}

// Leaving through the File menu must both end the program and write the settings file, including
// the name set during play.
TEST_F(HuntWindow, FileExitWritesSettingsThenEnds) {
    frmGame& w = Hunt(0);
    G().HighScoreName = "Ann";
    w.mnuFileExit_Click();
    EXPECT_TRUE(shell.ended);
    EXPECT_NE(dir.Read("quillmarsh.ini").find("HighScoreName=Ann\r\n"), std::string::npos);
}

// Closing the window stops both timers and leaves nothing due on the fake clock. The settings are
// written only when the program terminates, and the file then begins with a space line before the
// [High Score Info] section.
TEST_F(HuntWindow, ClosingStopsTheTimersAndTheEndWritesSettings) {
    frmGame& w = Hunt(0);
    w.Form_CloseBox();
    EXPECT_EQ(shell.Closed(), std::vector<std::string>{"frmGame"});
    EXPECT_FALSE(w.tmrAppear.Enabled());
    EXPECT_FALSE(w.tmrShellAnimation.Enabled());
    EXPECT_FALSE(Time().NextDue().has_value());
    program->Terminate();
    EXPECT_EQ(dir.Read("quillmarsh.ini").substr(0, 20), " \r\n[High Score Info]");
}

// Terminate writes no settings file when no hunt window was ever opened.
TEST_F(HuntWindow, NoHuntNoSettingsWrittenAtTheEnd) {
    program->Terminate();
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "quillmarsh.ini"));
}
