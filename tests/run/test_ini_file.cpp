/*
 * Unit tests for the settings reader and writer. The SettingsFile fixture points a fake shell at a
 * temporary folder, and each read starts from the Before() state. A value the file does not set
 * therefore keeps Before()'s value, and the result is compared as a Snapshot of name, score and
 * the three flags. The cases cover hand-written files, item length bounds, write-then-read round
 * trips, the exact written text, and failed writes that must tell the player once. They also cover
 * reading a file kept beside the program until the data folder holds one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "run/IniFile.h"
#include "state/HuntState.h"
#include "support/FakeShell.h"
#include "support/SettingsSnapshot.h"
#include "support/TempDir.h"

using namespace qm;
using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

// Whole file as bytes, for paths outside the fixture's TempDir; a missing file reads as empty.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SettingsFile : public ::testing::Test {
  protected:
    TempDir dir;
    FakeShell shell;
    // Every read and write in the fixture goes to the temporary folder.
    void SetUp() override { shell.folder = dir.Str(); }
    // Writes the bytes as the settings file and reads them over Before(). As the unchanged cases
    // show, that is name "Old", score "99", shotgun 0, eject -1 and tree 0. A read must never
    // raise a message.
    Snapshot ReadFrom(const std::string& bytes) {
        dir.Write("quillmarsh.ini", bytes);
        HuntState g = Before();
        ReadSettingsFile(g, shell);
        EXPECT_TRUE(shell.messages.empty());
        return Of(g);
    }
};

}  // namespace

TEST_F(SettingsFile, ReadsHandWrittenFiles) {
    struct Case {
        const char* what;
        std::string file;
        Snapshot expect;
    };
    // A plain line this long ends the reading, so "late" after it is not read. One starting with
    // "[" or a blank is skipped whole, and reading goes on.
    const std::string big(40000, 'x');
    // Flags read back as -1 for true and 0 for false, and any non-zero number counts as true.
    // Words other than True or False, such as Yes, On or empty, leave a flag as it was. The key is
    // everything before the last "=", so "HighScoreName=A=B" has the key "HighScoreName=A" and
    // changes nothing.
    const std::vector<Case> cases{
        {"as written",
         " \r\n[High Score Info]\r\nHighScoreName=Ann\r\nHighScore=250\r\n \r\n[Game Options]\r\n"
         "SHOWSHOTGUN=True\r\nSHOWEJECT=False\r\nSHOWTREE=True\r\n",
         {"Ann", "250", -1, 0, -1}},
        {"keys and words in any case", "showshotgun=true\nShowTree=TRUE\nhighscorename=bo\n", {"bo", "99", -1, -1, -1}},
        {"flags as numbers", "SHOWSHOTGUN=-1\nSHOWEJECT=0\nSHOWTREE=7\n", {"Old", "99", -1, 0, -1}},
        {"flag words that are not Boolean", "SHOWEJECT=Yes\nSHOWSHOTGUN=On\nSHOWTREE=\n", {"Old", "99", 0, -1, 0}},
        {"the last = divides key from value", "HighScoreName=A=B\n", {"Old", "99", 0, -1, 0}},
        {"two = in a value line whose key matches", "HighScore=1=2\nX=HIGHSCORE=5\n", {"Old", "99", 0, -1, 0}},
        {"a comma cuts the value", "HighScoreName=Smith, John\n", {"Smith", "99", 0, -1, 0}},
        {"a blank before = matches no key", "HighScore =12\n", {"Old", "99", 0, -1, 0}},
        {"a blank after = stays in the value", "HighScore= 12\n", {"Old", " 12", 0, -1, 0}},
        {"lines starting with a blank or [ are skipped", " HighScore=1\n[HighScore=2]\n", {"Old", "99", 0, -1, 0}},
        {"an item without = repeats the previous pair", "SHOWTREE=1\nnonsense\n", {"Old", "99", 0, -1, -1}},
        {"the later duplicate wins", "HighScore=10\nHighScore=20\n", {"Old", "20", 0, -1, 0}},
        {"an empty name", "HighScoreName=\n", {"", "99", 0, -1, 0}},
        {"LF, CR and CRLF line ends", "HighScore=1\rSHOWTREE=1\nSHOWSHOTGUN=1\r\n", {"Old", "1", -1, -1, -1}},
        {"no line end at the end", "HighScore=5", {"Old", "5", 0, -1, 0}},
        {"a 40,000-character line ends the reading",
         "HighScore=1\n" + big + "\nHighScoreName=late\n",
         {"Old", "1", 0, -1, 0}},
        {"a 40,000-character section line is skipped, not scanned",
         "HighScore=1\n[" + big + "]\nHighScoreName=late\n",
         {"late", "1", 0, -1, 0}},
        {"so is one that starts with a blank",
         "HighScore=1\n " + big + "\nHighScoreName=late\n",
         {"late", "1", 0, -1, 0}},
        {"bytes that are not UTF-8 read as Windows-1252",
         "HighScoreName=Jos\xE9 \x80\n",
         {"Jos\xC3\xA9 \xE2\x82\xAC", "99", 0, -1, 0}},
        {"valid UTF-8 stays",
         "HighScoreName=\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\n",
         {"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD", "99", 0, -1, 0}},
        {"NUL bytes are ordinary characters", "HighScoreName=a\0b\nSHOWTREE=1\n"s, {"a\0b"s, "99", 0, -1, -1}},
    };
    // The NUL case uses the s suffix so the embedded NUL stays in the std::string; a plain literal
    // would stop at it. Non-UTF-8 bytes come back converted to UTF-8, while valid UTF-8 is
    // unchanged.
    for (const auto& c : cases) EXPECT_EQ(ReadFrom(c.file), c.expect) << c.what;
}

TEST_F(SettingsFile, ItemJustBelowTheLimitStillReads) {
    // "HighScoreName=" is 14 characters, so this item is 32,752 + 14 = 32,766 characters. It is
    // still read, and so is the HighScore after it.
    const std::string name(32766 - std::string("HighScoreName=").size(), 'n');
    EXPECT_EQ(ReadFrom("HighScoreName=" + name + "\nHighScore=7\n").score, "7");
    // One more character, 32,767 in all, ends the reading at this item, so the score stays at the
    // 3 read before it.
    const std::string longer(32767 - std::string("HighScoreName=").size(), 'n');
    EXPECT_EQ(ReadFrom("HighScore=3\nHighScoreName=" + longer + "\nHighScore=7\n").score, "3");
}

// Whatever is in memory, the file the game writes reads back whole: a name
// pasted up to the bound is kept, a longer one is cut there, and the high
// score beside it is never lost.
TEST_F(SettingsFile, EveryValueWrittenReadsBack) {
    const std::string star = "\xE2\x98\x85";  // three bytes, one character
    std::string stars;
    // kHighScoreNameMaxChars + 1 stars: one character over the bound, in three times as many
    // bytes.
    for (int i = 0; i < kHighScoreNameMaxChars + 1; ++i) stars += star;
    struct Case {
        const char* what;
        std::string name, readBack;
    };
    const std::vector<Case> cases{
        {"at the bound", std::string(kHighScoreNameMaxChars, 'n'), std::string(kHighScoreNameMaxChars, 'n')},
        {"one past it", std::string(kHighScoreNameMaxChars + 1, 'n'), std::string(kHighScoreNameMaxChars, 'n')},
        {"far past it", std::string(100000, 'n'), std::string(kHighScoreNameMaxChars, 'n')},
        {"one past it in characters of three bytes", stars, stars.substr(star.size())},
    };
    for (const Case& c : cases) {
        HuntState g;
        g.HighScoreName = c.name;
        g.HighScore = "1234";
        g.ShowTree = kTrue;
        WriteSettingsFile(g, shell, shell);
        ASSERT_TRUE(shell.messages.empty()) << c.what;
        HuntState back = Before();
        ReadSettingsFile(back, shell);
        // Comparing sizes shows the cut is by whole characters: the star case must read back
        // exactly the bound times three bytes, with no part of a star left.
        EXPECT_EQ(back.HighScoreName.size(), c.readBack.size()) << c.what;
        EXPECT_EQ(back.HighScoreName, c.readBack) << c.what;
        // The score line follows the name line, so reading it back shows the long name did not end
        // the reading.
        EXPECT_EQ(back.HighScore, "1234") << c.what;
        EXPECT_EQ(back.ShowTree, kTrue) << c.what;
    }
    // The high score text is bounded the same way.
    HuntState g;
    g.HighScore = std::string(40000, '9');
    g.ShowShotgun = kTrue;
    WriteSettingsFile(g, shell, shell);
    HuntState back = Before();
    ReadSettingsFile(back, shell);
    // "HighScore=" is 10 characters, so the written line is cut to kSettingsItemMaxChars
    // characters in all.
    EXPECT_EQ(back.HighScore, std::string(kSettingsItemMaxChars - 10, '9'));
    EXPECT_EQ(back.ShowShotgun, kTrue) << "the lines after it were read";
}

TEST_F(SettingsFile, MissingFileChangesNothing) {
    HuntState g = Before();
    // No file at all: the state stays exactly Before() and nothing is told.
    ReadSettingsFile(g, shell);
    EXPECT_EQ(Of(g), Of(Before()));
    EXPECT_TRUE(shell.messages.empty());
}

TEST_F(SettingsFile, WritesTheNineLines) {
    HuntState g;
    g.HighScoreName = "Ann";
    g.HighScore = "250";
    g.ShowShotgun = kTrue;
    g.ShowEject = kFalse;
    g.ShowTree = 3;  // any non-zero value is written True
    WriteSettingsFile(g, shell, shell);
    // Nine CRLF lines, including the two blank-space lines and both section headers; flags are
    // written as True or False.
    EXPECT_EQ(dir.Read("quillmarsh.ini"),
              " \r\n[High Score Info]\r\nHighScoreName=Ann\r\nHighScore=250\r\n \r\n[Game Options]\r\n"
              "SHOWSHOTGUN=True\r\nSHOWEJECT=False\r\nSHOWTREE=True\r\n");
    EXPECT_TRUE(shell.messages.empty());
    // Nothing but the settings file is left in the folder.
    int files = 0;
    // Only the settings file remains, so no temporary file is left after a successful write.
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.Path())) ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(SettingsFile, WriteThenReadGivesTheSameValues) {
    // Flags here are only -1 and 0, the values a read produces, so snapshots can compare equal; an
    // empty name and an empty score round-trip too.
    const std::vector<Snapshot> values{{"Ann", "250", -1, 0, -1},
                                       {"", "", 0, 0, 0},
                                       {"Zo\xC3\xAB \xE6\x9D\x8E", "-3", -1, -1, -1},
                                       {"quote \"marks\" and\ttab", "007", 0, -1, 0}};
    for (const auto& v : values) {
        HuntState g;
        g.HighScoreName = v.name;
        g.HighScore = v.score;
        g.ShowShotgun = v.shotgun;
        g.ShowEject = v.eject;
        g.ShowTree = v.tree;
        WriteSettingsFile(g, shell, shell);
        HuntState back = Before();
        ReadSettingsFile(back, shell);
        EXPECT_EQ(Of(back), v);
    }
}

TEST_F(SettingsFile, LineBreaksInANameCannotAddKeys) {
    HuntState g;
    // CRLF, LF and key text that would add SHOWTREE and change HighScore if the line breaks were
    // written as they stand.
    g.HighScoreName = "Eve\r\nSHOWTREE=True\nHighScore=32000";
    g.HighScore = "10";
    WriteSettingsFile(g, shell, shell);
    const std::string text = dir.Read("quillmarsh.ini");
    // Still nine LF: the name's line breaks were not written as line breaks.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 9);
    HuntState back = Before();
    ReadSettingsFile(back, shell);
    EXPECT_EQ(back.HighScore, "10");
    // Before() has the tree off, and it stays off.
    EXPECT_EQ(back.ShowTree, kFalse);
}

TEST_F(SettingsFile, FailedWriteKeepsTheOldFileAndTellsOnce) {
    // Four lines only; it must be byte for byte the same at the end.
    const std::string old = " \r\n[High Score Info]\r\nHighScoreName=Keep\r\nHighScore=300\r\n";
    dir.Write("quillmarsh.ini", old);
    HuntState g;
    g.HighScoreName = "New";

    // A folder that cannot be made: its parent is a plain file.
    dir.Write("a-file", "not a folder");
    FakeShell unmade;
    // The message text is the system's error text for the failure, here "Not a directory".
    unmade.folder = dir.Str() + "/a-file/quillmarsh";
    WriteSettingsFile(g, unmade, unmade);
    ASSERT_EQ(unmade.messages.size(), 1u);
    EXPECT_EQ(unmade.messages[0].title, "Quillmarsh");
    EXPECT_EQ(unmade.messages[0].text, "Not a directory");
    // One message, with the program's title and only an OK button.
    EXPECT_EQ(unmade.messages[0].buttons, MsgButtons::Ok);

    // No folder at all, as for a player without a home.
    FakeShell homeless;
    // An empty folder path gives the "No such file or directory" text.
    homeless.folder = "";
    WriteSettingsFile(g, homeless, homeless);
    ASSERT_EQ(homeless.messages.size(), 1u);
    EXPECT_EQ(homeless.messages[0].text, "No such file or directory");

    // The settings file's name is taken by a folder: the rename cannot replace it.
    TempDir other;
    std::filesystem::create_directory(other.Path() / "quillmarsh.ini");
    // A non-empty folder stands where the file should go.
    std::filesystem::create_directory(other.Path() / "quillmarsh.ini" / "inside");
    FakeShell blocked;
    blocked.folder = other.Str();
    WriteSettingsFile(g, blocked, blocked);
    ASSERT_EQ(blocked.messages.size(), 1u);
    EXPECT_FALSE(blocked.messages[0].text.empty());
    int leftovers = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(other.Path())) ++leftovers;
    // Only the blocking folder remains, so the writer removed its own temporary file after the
    // failure.
    EXPECT_EQ(leftovers, 1) << "the temporary file was not removed";

    // The original folder's file was never touched.
    EXPECT_EQ(dir.Read("quillmarsh.ini"), old);
}

// An installed copy keeps its settings in the data folder; until that holds a
// file, the one an earlier copy kept beside the program is read, and the first
// save puts the data folder's own in place. Anything in the data folder's
// place for the file wins.
TEST(FileBesideTheProgram, ReadUntilTheDataFolderHoldsOne) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& data)> make;
        std::string name;  // read back; "Memory" where nothing was read
    };
    // Creates the data folder, parents included, and puts the given bytes in it as the settings
    // file.
    const auto file = [](const fs::path& data, const std::string& bytes) {
        fs::create_directories(data);
        std::ofstream(data / "quillmarsh.ini", std::ios::binary) << bytes;
    };
    // An empty file or a dangling link in the data folder already counts as that folder's file. So
    // the file beside the program is not read, and the name stays "Memory". Only a missing entry
    // falls back.
    const std::vector<Case> cases{
        {"no data folder yet", [](const fs::path&) {}, "Beside"},
        {"an empty data folder", [](const fs::path& d) { fs::create_directories(d); }, "Beside"},
        {"a file in the data folder", [&](const fs::path& d) { file(d, "HighScoreName=Data\r\n"); }, "Data"},
        {"an empty file in the data folder", [&](const fs::path& d) { file(d, ""); }, "Memory"},
        {"a dangling link in the data folder",
         [](const fs::path& d) {
        fs::create_directories(d);
        fs::create_symlink("elsewhere.ini", d / "quillmarsh.ini");
         },
         "Memory"},
        };
    for (const Case& c : cases) {
        TempDir dir;
        // The data folder lies two levels below the temporary folder, so in the first case even
        // its parent is missing.
        const fs::path program = dir.Path() / "program", data = dir.Path() / "data" / "quillmarsh";
        fs::create_directories(program);
        std::ofstream(program / "quillmarsh.ini", std::ios::binary) << "HighScoreName=Beside\r\n";
        c.make(data);
        FakeShell shell;
        shell.folder = data.string();
        // folder is where the file is read and written; fallbackFolder is read only when folder
        // has nothing in the file's place.
        shell.fallbackFolder = program.string();
        HuntState g;
        g.HighScoreName = "Memory";
        ReadSettingsFile(g, shell);
        EXPECT_EQ(g.HighScoreName, c.name) << c.what;
        // Only after a fallback read: the first save goes to the data folder, creating it when
        // needed, and leaves the copy beside the program untouched.
        if (c.name == "Beside") {
            g.HighScore = "77";
            WriteSettingsFile(g, shell, shell);
            EXPECT_TRUE(shell.messages.empty()) << c.what;
            EXPECT_EQ(Read(data / "quillmarsh.ini"), SettingsFileText(g)) << c.what;
            EXPECT_EQ(Read(program / "quillmarsh.ini"), "HighScoreName=Beside\r\n") << c.what;
        }
    }
    // Without a data folder at all (no home), the file beside the program is read.
    TempDir program;
    program.Write("quillmarsh.ini", "HighScoreName=Beside\r\n");
    FakeShell shell;
    // An empty folder path, as for a player without a home.
    shell.folder = "";
    shell.fallbackFolder = program.Str();
    HuntState g;
    ReadSettingsFile(g, shell);
    EXPECT_EQ(g.HighScoreName, "Beside");
}
