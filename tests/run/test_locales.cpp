// The game's own rules under the player's locale (support/Locales.h): the
// settings file's keys and Boolean text, and the numbers typed into the
// customize dialog, mean under Turkish and German what they mean under C;
// the message of a failed save stays in the player's language.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "run/IniFile.h"
#include "settings/frmCustomize.h"
#include "state/HuntState.h"
#include "support/HuntFixture.h"
#include "support/Locales.h"
#include "support/SettingsSnapshot.h"

using namespace qm;

namespace {

const std::string kAyse =
    "Ay\xC5\x9F"
    "e";

// The file as the game writes it: the two keys of the first section in mixed
// case, "HighScoreName" with the "i" whose Turkish capital is no single byte.
std::string Written(const std::string& name, const std::string& score, bool shotgun, bool eject, bool tree) {
    auto tf = [](bool v) { return v ? "True" : "False"; };
    return " \r\n[High Score Info]\r\nHighScoreName=" + name + "\r\nHighScore=" + score +
           "\r\n \r\n[Game Options]\r\nSHOWSHOTGUN=" + tf(shotgun) + "\r\nSHOWEJECT=" + tf(eject) +
           "\r\nSHOWTREE=" + tf(tree) + "\r\n";
}

Snapshot Read(const std::string& text) {
    HuntState g = Before();
    ApplySettingsText(g, text);
    return Of(g);
}

class GameUnderLocale : public UnderLocale<HuntFixture> {};
QM_UNDER_EVERY_LOCALE(GameUnderLocale);

}  // namespace

// The round trip of the report: a hunt reads the file, F4 writes it again,
// and the best hunter and the high score are still there.
TEST_P(GameUnderLocale, TheFileAsWrittenSurvivesAHuntAndExit) {
    const std::string file = Written(kAyse, "500", true, false, true);
    dir.Write(kSettingsFileName, file);
    Hunt(3);
    EXPECT_EQ(Of(G()), (Snapshot{kAyse, "500", kTrue, kFalse, kTrue}));
    Game().mnuFileExit_Click();
    EXPECT_EQ(dir.Read(kSettingsFileName), file);
    EXPECT_TRUE(shell.messages.empty());
}

TEST_P(GameUnderLocale, WhatIsWrittenReadsBackAsTheSnapshotValues) {
    const std::vector<Snapshot> values{{kAyse, "500", kTrue, kFalse, kTrue},
                                       {"Iris \xC4\xB0nce", "-3", kFalse, kTrue, kFalse},
                                       {"", "", kFalse, kFalse, kFalse},
                                       {"3.5", "1.5", kTrue, kTrue, kTrue}};
    for (const Snapshot& v : values) {
        HuntState g;
        g.HighScoreName = v.name;
        g.HighScore = v.score;
        g.ShowShotgun = v.shotgun;
        g.ShowEject = v.eject;
        g.ShowTree = v.tree;
        WriteSettingsFile(g, shell, shell);
        ASSERT_TRUE(shell.messages.empty()) << v;
        EXPECT_EQ(dir.Read(kSettingsFileName), Written(v.name, v.score, v.shotgun, v.eject, v.tree)) << v;
        HuntState back = Before();
        ReadSettingsFile(back, shell);
        EXPECT_EQ(Of(back), v);
    }
}

// The key is compared after upper-casing, so both the written forms and any
// other mix of letter case read. Only A to Z change case: a Turkish
// dotted capital I or dotless small i is no letter of the keys.
TEST_P(GameUnderLocale, KeysInAnyLetterCase) {
    struct Case {
        std::string text;
        Snapshot expect;
    };
    const std::vector<Case> cases{
        {"HighScoreName=" + kAyse + "\nHighScore=500\n", {kAyse, "500", kFalse, kTrue, kFalse}},
        {"HIGHSCORENAME=a\nHIGHSCORE=1\n", {"a", "1", kFalse, kTrue, kFalse}},
        {"highscorename=b\nhighscore=2\n", {"b", "2", kFalse, kTrue, kFalse}},
        {"hIGHsCOREnAME=c\nhIgHsCoRe=3\n", {"c", "3", kFalse, kTrue, kFalse}},
        {"showshotgun=True\nShowEject=False\nShowTree=True\n", {"Old", "99", kTrue, kFalse, kTrue}},
        {"H\xC4\xB0GHSCORENAME=d\nh\xC4\xB1ghscore=4\n", {"Old", "99", kFalse, kTrue, kFalse}},
    };
    for (const Case& c : cases) EXPECT_EQ(Read(c.text), c.expect) << c.text;
}

// Boolean text is True or False in any letter case, or a number, zero false
// and any other true.
TEST_P(GameUnderLocale, BooleanTextInTheFile) {
    struct Case {
        std::string value;
        i16 tree;  // ShowTree starts false
    };
    const std::vector<Case> cases{{"0.5", kTrue}, {"TRUE", kTrue}, {"true", kTrue}, {"False", kFalse},
                                  {"-1", kTrue},  {"7", kTrue},    {"0", kFalse},   {"0.0", kFalse},
                                  {"2.5", kTrue}, {"0,5", kFalse}, {"Yes", kFalse}, {"", kFalse}};
    for (const Case& c : cases) {
        EXPECT_EQ(Read("SHOWTREE=" + c.value + "\n").tree, c.tree) << '"' << c.value << '"';
        // False over a true flag too: "0.0" is a number, zero.
        HuntState g = Before();
        g.ShowTree = kTrue;
        ApplySetting(g, "showtree", c.value);
        const bool isFalse = c.value == "False" || c.value == "0" || c.value == "0.0";
        EXPECT_EQ(g.ShowTree, isFalse ? kFalse : kTrue) << '"' << c.value << '"';
    }
}

// The number of a text, with "." the decimal point and halves to the even
// neighbour.
TEST_P(GameUnderLocale, TypedFractions) {
    struct Case {
        const char* text;
        int stored;
    };
    const std::vector<Case> cases{{"3.5", 4}, {"2.5", 2}, {"0.5", 0},   {"1.5", 2}, {"-.5", 0},
                                  {"2.6", 3}, {".75", 1}, {"1e2", 100}, {"1,5", 1}, {" 13", 13}};
    Hunt(1);
    shell.OnNextModal<frmCustomize>([&](frmCustomize& d) {
        for (const Case& c : cases) {
            d.txtLimit = c.text;
            d.txtLimit_Change();
            EXPECT_EQ(G().DoveLimit, c.stored) << "dove limit \"" << c.text << '"';
            d.txtShells = c.text;
            d.txtShells_Change();
            EXPECT_EQ(G().ShellsPerBox, c.stored) << "shells \"" << c.text << '"';
            d.txtPrice = c.text;
            d.txtPrice_Change();
            EXPECT_EQ(G().BoxPrice, c.stored) << "price \"" << c.text << '"';
        }
    });
    Game().mnuGameCustomize_Click();
}

// The platform's own text for a failure is the player's to read: in their
// language, as the C library gives it under their locale.
TEST_P(GameUnderLocale, TheMessageOfAFailedSaveIsInThePlayersLanguage) {
    dir.Write("a-file", "not a folder");
    shell.folder = dir.Str() + "/a-file/quillmarsh";
    const std::string expected = std::strerror(ENOTDIR);
    if (std::string(GetParam()) != "C") {
        ASSERT_NE(expected, "Not a directory") << "the C library has no messages in this language (libc-l10n)";
    }
    WriteSettingsFile(G(), shell, shell);
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].text, expected);
}
