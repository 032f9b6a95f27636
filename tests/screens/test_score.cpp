// The final score: the load's figures, the high score rule and what the two
// buttons store.
#include "run/IniFile.h"
#include "support/RoadFixture.h"

using namespace qm;
using Log = std::vector<std::string>;

// Each case pairs stored high-score text with the 16-bit value expected. Leading blanks are
// skipped and reading stops at the first non-number, so "150 points" gives 150 and "abc" gives 0.
// Exponents count, so "1e3" gives 1000. An exact half goes to the even neighbour: 2.5→2, 3.5→4,
// 99.5→100, 100.5→100. Anything past 32767 or below -32768 is clamped, even 1e999.
TEST(HighScoreValue, ReadsTheLeadingNumberHalvesToEvenWithin16Bits) {
    struct Case {
        const char* text;
        int value;
    };
    for (Case c : {Case{"", 0}, Case{"abc", 0}, Case{"2.5", 2}, Case{"3.5", 4}, Case{"99.5", 100}, Case{"100.5", 100},
                   Case{" 150", 150}, Case{"150 points", 150}, Case{"-5", -5}, Case{"1e3", 1000}, Case{"32767", 32767},
                   Case{"32767.5", 32767}, Case{"70000", 32767}, Case{"1e999", 32767}, Case{"-70000", -32768},
                   Case{"-1e999", -32768}}) {
        EXPECT_EQ(HighScoreValue(c.text), c.value) << '"' << c.text << '"';
    }
}

// The expected percent is hits*100/shots rounded half to even, and zero or negative shots give 0
// instead of a division. For example, 1 in 8 is 12.5 → 12, 3 in 8 is 37.5 → 38, 3 in 200 is 1.5 →
// 2, and 1 in 200 is 0.5 → 0.
TEST(HitPercent, RoundsExactHalvesToEvenAndNoShotsGiveZero) {
    struct Case {
        int hits, shots, percent;
    };
    // 23 in 40 is exactly 57.5 and 109 in 200 exactly 54.5; worked out in
    // floating point they land just beside the half and round the wrong way.
    for (Case c : {Case{0, 0, 0}, Case{3, 0, 0}, Case{0, -4, 0}, Case{1, 8, 12}, Case{3, 8, 38}, Case{2, 3, 67},
                   Case{23, 40, 58}, Case{109, 200, 54}, Case{1, 200, 0}, Case{3, 200, 2}, Case{5, 5, 100},
                   Case{0, 12, 0}, Case{32767, 32767, 100}}) {
        // The casts match the game's 16-bit counters, and 32767 in 32767 checks that the top of
        // that range still gives 100.
        EXPECT_EQ(HitPercent(static_cast<i16>(c.hits), static_cast<i16>(c.shots)), c.percent)
            << c.hits << " in " << c.shots;
    }
}

// Reaches the score window through the program, so each Open sees the figures set just before it.
// In these tests Finished(score, bonus, hits, shots) sets up a finished hunt whose final score is
// score plus bonus.
class Score : public RoadFixture {
  protected:
    frmScore& Open() {
        program->ShowFinalScore();
        return *program->Score();
    }
};

// 120 + 73 = 193 beats the stored 150. The announcement comes before the window is shown, and the
// score replaces the high score in memory at once. The label keeps the old figure, and nothing is
// written yet.
TEST_F(Score, ANewHighScoreIsAnnouncedBeforeTheWindowShows) {
    Finished(120, 73, 12, 20);
    G().HighScore = "150";
    frmScore& w = Open();
    EXPECT_EQ(shell.log, (Log{"message New High Score", "show frmScore"}));
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].text, "Congratulations, you beat the high score!\r\n\r\nYour Score: 193");
    EXPECT_EQ(shell.messages[0].icon, MsgIcon::Warning);
    EXPECT_EQ(shell.messages[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(G().Score, 193);
    EXPECT_EQ(G().HighScore, "193");
    EXPECT_EQ(w.NewHighScoreSet, kTrue);
    EXPECT_EQ(w.lblScore.caption, "193");
    EXPECT_EQ(w.lblHighScore.caption, " 150") << "the beaten score stays on show";
    EXPECT_EQ(w.caption, "Quillmarsh Final Score");
    // The window is centred on the fake 15360 by 11520 twip screen with integer division:
    // (15360-4020)/2 = 5670 across and (11520-4485)/2 = 3517 down.
    EXPECT_EQ(w.left, (15360 - 4020) / 2);
    EXPECT_EQ(w.top, (11520 - 4485) / 2);
    EXPECT_FALSE(SettingsWritten()) << "only the buttons store it";
}

// Each row gives the hunt score and bonus, the stored high-score text, whether it is beaten, the
// stored text afterwards and the label shown. The label shows the parsed old value with a blank in
// place of a sign, so "" and "abc" both show " 0".
TEST_F(Score, OnlyAStrictlyHigherFinalScoreIsANewHighScore) {
    struct Case {
        int score, bonus;
        const char* high;
        bool beaten;
        const char* highAfter;
        const char* highLabel;
    };
    // An equal 150 is not beaten. "150.5" parses as 150 (half to even), so 151 beats it and is
    // stored as "151". 0 beats "-5", whose label has a minus instead of the blank.
    for (Case c : {Case{0, 0, "", false, "", " 0"}, Case{1, 0, "", true, "1", " 0"},
                   Case{100, 50, "150", false, "150", " 150"}, Case{100, 51, "150.5", true, "151", " 150"},
                   Case{0, 0, "-5", true, "0", "-5"}, Case{10, 0, "abc", true, "10", " 0"},
                   // A hand-edited score beyond 16 bits is the highest there is.
                   Case{32000, 100, "70000", false, "70000", " 32767"},
                   // The bonus saturates instead of wrapping to a negative score.
                   Case{32700, 100, "32766", true, "32767", " 32766"}}) {
        SCOPED_TRACE(std::string(c.high) + " vs " + std::to_string(c.score) + "+" + std::to_string(c.bonus));
        // The shell's messages would pile up across rows, so they are cleared before this row's
        // are counted.
        shell.messages.clear();
        Finished(c.score, c.bonus, 0, 0);
        G().HighScore = c.high;
        frmScore& w = Open();
        EXPECT_EQ(shell.messages.size(), c.beaten ? 1u : 0u);
        EXPECT_EQ(w.NewHighScoreSet, c.beaten ? kTrue : kFalse);
        EXPECT_EQ(G().HighScore, c.highAfter);
        EXPECT_EQ(w.lblHighScore.caption, c.highLabel);
        // Add16 is the sum the score label is expected to show, so the last row expects 32767 and
        // not a wrapped negative.
        EXPECT_EQ(w.lblScore.caption, std::to_string(Add16(c.score, c.bonus)));
    }
}

// Counters appear as signed number text: a blank stands where a minus would go, so 3 reads " 3".
// The final score label has no such blank.
TEST_F(Score, ShowsTheHuntsFiguresAsSignedText) {
    Finished(40, 80, 3, 8);
    G().DoublesCount = 1;
    G().TriplesCount = 0;
    G().HighScore = "1000";
    frmScore& w = Open();
    EXPECT_EQ(w.lblScore.caption, "120");
    EXPECT_EQ(w.lblSingles.caption, " 3");
    EXPECT_EQ(w.lblDoubles.caption, " 1");
    EXPECT_EQ(w.lblTriples.caption, " 0");
    EXPECT_EQ(w.lblShotsFired.caption, " 8");
    // 3 hits in 8 shots is 37.5, which rounds half to even to 38.
    EXPECT_EQ(w.lblPercent.caption, " 38%");
    EXPECT_EQ(w.lblHighScore.caption, " 1000");

    // Reopening after a hunt with no shots checks that HitPercent's zero case reaches the label as
    // " 0%".
    Finished(0, 100, 0, 0);
    EXPECT_EQ(Open().lblPercent.caption, " 0%") << "no shot fired";
}

// The name box opens on the stored best hunter's name with the whole text selected, so the first
// keystroke replaces it. This holds for an empty name too.
TEST_F(Score, TheNameBoxHoldsTheBestHunterWithAllOfItSelected) {
    for (const char* name : {"", "Ann", "Zoë Marsh"}) {
        G().HighScoreName = name;
        Finished(0, 0, 0, 0);
        frmScore& w = Open();
        EXPECT_EQ(w.txtName.text, name);
        EXPECT_EQ(w.txtName.selStart, 0);
        EXPECT_EQ(w.txtName.selLength, CharCount(name));
    }
    // ë takes two bytes in UTF-8, so a count of 9 rather than 10 shows that the selection length
    // counts characters, not bytes.
    EXPECT_EQ(CharCount("Zoë Marsh"), 9);
}

// Covers every mix of beaten, cheated and either button. Only a beaten hunt without cheating
// stores the typed name and writes the name and score to the settings file, whichever button is
// pressed.
TEST_F(Score, TheButtonsStoreANewHighScoreOnlyForAnHonestHunt) {
    struct Case {
        bool beaten, cheated, exit;
    };
    for (Case c : {Case{true, false, false}, Case{true, false, true}, Case{true, true, false}, Case{true, true, true},
                   Case{false, false, false}, Case{false, false, true}}) {
        SCOPED_TRACE(std::to_string(c.beaten) + std::to_string(c.cheated) + std::to_string(c.exit));
        // Removing the file first keeps one row's write from being seen in the next.
        std::filesystem::remove(dir.Path() / "quillmarsh.ini");
        shell.log.clear();
        shell.ended = false;
        G().HighScoreName = "Old Hand";
        G().HighScore = "150";
        G().Cheated = c.cheated ? kTrue : kFalse;
        // 200 beats the stored 150, and 100 does not.
        Finished(c.beaten ? 200 : 100, 0, 0, 0);
        frmScore& w = Open();
        // The name is typed after the window opens, so only the button press can store it.
        w.txtName_Change("New Shot");
        if (c.exit) w.cmdExit_Click();
        else w.cmdRestart_Click();
        const bool stores = c.beaten && !c.cheated;
        EXPECT_EQ(G().HighScoreName, stores ? "New Shot" : "Old Hand");
        EXPECT_EQ(SettingsWritten(), stores);
        if (stores) {
            const std::string file = dir.Read("quillmarsh.ini");
            EXPECT_NE(file.find("HighScoreName=New Shot\r\n"), std::string::npos) << file;
            EXPECT_NE(file.find("HighScore=200\r\n"), std::string::npos) << file;
        }
        // An eased hunt still beats the score in memory, as it was announced.
        EXPECT_EQ(G().HighScore, c.beaten ? "200" : "150");
        if (c.exit) {
            EXPECT_EQ(shell.log.back(), "end");
            EXPECT_TRUE(shell.ended);
        } else {
            // Restart closes the score window and then opens the location chooser. Only the last
            // two log entries are compared, since earlier ones come from opening this row.
            EXPECT_EQ((Log(shell.log.end() - 2, shell.log.end())), (Log{"close frmScore", "show frmLocation"}));
        }
    }
}

// An empty name is not replaced by the old one: it overwrites "Ann" and is written as an empty
// value.
TEST_F(Score, AnEmptyNameIsStoredAsItStands) {
    G().HighScoreName = "Ann";
    Finished(10, 0, 0, 0);
    frmScore& w = Open();
    w.txtName_Change("");
    w.cmdRestart_Click();
    EXPECT_EQ(G().HighScoreName, "");
    EXPECT_NE(dir.Read("quillmarsh.ini").find("HighScoreName=\r\n"), std::string::npos);
}

// Each CR and each LF in a typed name becomes one blank. The pasted "\r\n" leaves two blanks and
// the lone "\n" one, so the text can never begin a line of its own in the settings file.
TEST_F(Score, APastedLineBreakBecomesABlankInTheNameAndTheFile) {
    Finished(10, 0, 0, 0);
    frmScore& w = Open();
    w.txtName_Change("Eve\r\nSHOWTREE=True\nX");
    EXPECT_EQ(w.txtName.text, "Eve  SHOWTREE=True X");
    w.cmdRestart_Click();
    EXPECT_EQ(G().HighScoreName, "Eve  SHOWTREE=True X");
    const std::string file = dir.Read("quillmarsh.ini");
    // Nine newlines is the stored file's usual count, so the pasted breaks added no line.
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 9);
}

// The close box leaves without storing: the typed "Bob" never replaces "Ann", nothing is written,
// and only the score window closes.
TEST_F(Score, TheCloseBoxTakesNoNameAndWritesNothing) {
    G().HighScoreName = "Ann";
    Finished(10, 0, 0, 0);
    frmScore& w = Open();
    w.txtName_Change("Bob");
    w.Form_CloseBox();
    EXPECT_EQ(G().HighScoreName, "Ann");
    EXPECT_FALSE(SettingsWritten());
    EXPECT_EQ(shell.log.back(), "close frmScore");
}

// Putting the settings folder below a plain file makes the folder, and so the write, fail. Each
// button must report this in a second message and still carry on.
TEST_F(Score, AFailedWriteIsReportedAndTheButtonGoesOn) {
    // A folder that cannot be made: its parent is a plain file.
    dir.Write("plain file", "");
    shell.folder = (dir.Path() / "plain file" / "folder").string();
    for (bool exit : {false, true}) {
        shell.messages.clear();
        Finished(10, 0, 0, 0);
        // An empty high score reads as 0, so 10 beats it and a write is attempted.
        G().HighScore = "";
        frmScore& w = Open();
        if (exit) w.cmdExit_Click();
        else w.cmdRestart_Click();
        ASSERT_EQ(shell.messages.size(), 2u) << "the new high score, then the write failure";
        EXPECT_EQ(shell.log.back(), exit ? "end" : "show frmLocation");
    }
}
