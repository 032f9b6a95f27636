// The settings file survives what a desktop can do to it: a full disk, a folder
// that cannot be written, another's lock on it, odd bytes, odd names; and
// every caller of a failed save tells once and goes on. (How the file is
// replaced safely is tested with files/SafeFile.)
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "hunt/frmGame.h"
#include "run/IniFile.h"
#include "run/Program.h"
#include "screens/frmScore.h"
#include "settings/frmCustomize.h"
#include "settings/frmLocation.h"
#include "support/FakeShell.h"
#include "support/SavedFiles.h"
#include "support/TempDir.h"

using namespace qm;
using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

const std::string kOldFile =
    " \r\n[High Score Info]\r\nHighScoreName=Keep\r\nHighScore=50\r\n \r\n[Game Options]\r\n"
    "SHOWSHOTGUN=True\r\nSHOWEJECT=False\r\nSHOWTREE=True\r\n";

// A folder of its own whose settings file holds the given bytes, and a shell
// that keeps its settings there.
struct FolderHolding {
    TempDir dir;
    FakeShell shell;
    explicit FolderHolding(const std::string& bytes) {
        dir.Write("quillmarsh.ini", bytes);
        shell.folder = dir.Str();
    }
};

// A small tmpfs of our own, so the disk can be filled or made read-only.
class SmallDisk : public ::testing::Test {
  protected:
    TempDir dir;
    fs::path mnt;
    bool mounted = false;

    void SetUp() override {
        mnt = dir.Path() / "disk";
        fs::create_directory(mnt);
        if (mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here (" << std::strerror(errno)
                         << "); the full-disk and read-only folder cases need it";
        mounted = true;
        std::ofstream(mnt / "quillmarsh.ini", std::ios::binary) << kOldFile;
    }
    void TearDown() override {
        if (mounted) umount2(mnt.c_str(), MNT_DETACH);
    }

    void FillDisk() {
        std::ofstream filler(mnt / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size()) && filler.flush()) {}
    }
    void MakeReadOnly() {
        ASSERT_EQ(mount(nullptr, mnt.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0) << std::strerror(errno);
    }
    std::string FileNow() {
        std::ifstream in(mnt / "quillmarsh.ini", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

// Each place that writes the settings file, with the check that its caller went on.
struct Caller {
    const char* what;
    std::function<void(Program&)> act;
    std::function<bool(FakeShell&, Program&)> wentOn;
};

std::vector<Caller> Callers() {
    return {
        {"customize dialog, Return",
         [](Program& p) {
        p.ShowCustomize();
        p.Customize()->cmdReturn_Click();
         },
         [](FakeShell& s, Program&) { return !s.Closed().empty() && s.Closed().back() == "frmCustomize"; }},
        {"hunt window, File Exit", [](Program& p) { p.Game()->mnuFileExit_Click(); },
         [](FakeShell& s, Program&) { return s.ended; }},
        {"score screen, New Hunt",
         [](Program& p) {
        p.Score()->txtName_Change("New");
        p.Score()->cmdRestart_Click();
         },
         [](FakeShell& s, Program&) { return !s.Shown().empty() && s.Shown().back() == "frmLocation"; }},
        {"hunt window destroyed", [](Program& p) { p.Terminate(); }, [](FakeShell&, Program&) { return true; }},
        };
}

void CheckEveryCallerGoesOn(const fs::path& folder, const std::function<std::string()>& fileNow) {
    for (const Caller& c : Callers()) {
        FakeShell shell;
        shell.folder = folder.string();
        Program p(shell, shell, shell);
        p.g.Location = 1;
        p.OpenHunt();
        EXPECT_EQ(p.g.HighScoreName, "Keep") << c.what;
        p.g.HighScoreName = "New";
        if (std::string(c.what).rfind("score", 0) == 0) {
            // A hunt that beat the stored 50: the score screen will store it.
            p.Game()->cmdExit_Click();
            ASSERT_TRUE(IsOn(p.Score()->NewHighScoreSet)) << c.what;
        }
        shell.messages.clear();
        c.act(p);
        ASSERT_EQ(shell.messages.size(), 1u) << c.what;
        EXPECT_EQ(shell.messages[0].title, "Quillmarsh") << c.what;
        EXPECT_FALSE(shell.messages[0].text.empty()) << c.what;
        EXPECT_TRUE(c.wentOn(shell, p)) << c.what;
        EXPECT_EQ(fileNow(), kOldFile) << c.what;
        EXPECT_TRUE(Leftovers(folder, kSettingsFileName).empty()) << c.what;
    }
}

// While another process holds the folder's lock, every caller's save still
// goes through at once; only the clean-up of a dead writer's file waits for a
// later save.
TEST(HeldFolderLock, EverySaveGoesThroughAtOnce) {
    for (const Caller& c : Callers()) {
        TempDir dir;
        dir.Write("quillmarsh.ini", kOldFile);
        dir.Write(".quillmarsh.ini.saving-dead01", "half a fi");
        FakeShell shell;
        shell.folder = dir.Str();
        Program p(shell, shell, shell);
        p.g.Location = 1;
        p.OpenHunt();
        p.g.HighScoreName = "New";
        if (std::string(c.what).rfind("score", 0) == 0) {
            p.Game()->cmdExit_Click();
            ASSERT_TRUE(IsOn(p.Score()->NewHighScoreSet)) << c.what;
        }
        // Held far longer than the bound below, so a save that waits for it fails.
        FolderLockHolder other(dir.Path(), 6);
        ASSERT_TRUE(other.Holding()) << c.what;
        shell.messages.clear();
        const auto start = std::chrono::steady_clock::now();
        c.act(p);
        const auto took = std::chrono::steady_clock::now() - start;
        // Generous for a loaded machine; the save itself waits tens of milliseconds.
        EXPECT_LT(took, std::chrono::seconds(2)) << c.what;
        EXPECT_TRUE(shell.messages.empty()) << c.what;
        EXPECT_TRUE(c.wentOn(shell, p)) << c.what;
        EXPECT_NE(dir.Read("quillmarsh.ini").find("HighScoreName=New\r\n"), std::string::npos) << c.what;
        EXPECT_EQ(Leftovers(dir.Path(), kSettingsFileName), std::vector<std::string>{".quillmarsh.ini.saving-dead01"})
            << c.what;
        other.Let();
        FakeShell later;
        later.folder = dir.Str();
        WriteSettingsFile(p.g, later, later);
        EXPECT_TRUE(later.messages.empty()) << c.what;
        EXPECT_TRUE(Leftovers(dir.Path(), kSettingsFileName).empty()) << c.what << ": the next save cleans up";
    }
}

TEST_F(SmallDisk, AFullDiskKeepsTheOldFileTellsOnceAndTheCallerGoesOn) {
    FillDisk();
    CheckEveryCallerGoesOn(mnt, [this] { return FileNow(); });
    // Once there is room again the next write goes through.
    fs::remove(mnt / "filler");
    FakeShell shell;
    shell.folder = mnt.string();
    HuntState g;
    g.HighScoreName = "Room";
    WriteSettingsFile(g, shell, shell);
    EXPECT_TRUE(shell.messages.empty());
    EXPECT_NE(FileNow().find("HighScoreName=Room\r\n"), std::string::npos);
}

TEST_F(SmallDisk, AReadOnlyFolderKeepsTheOldFileTellsOnceAndTheCallerGoesOn) {
    MakeReadOnly();
    CheckEveryCallerGoesOn(mnt, [this] { return FileNow(); });
}

// The player's own protection of the file holds: a read-only file in a
// writable folder keeps its content, and each caller tells once and goes on,
// for root as for anyone; as root the check runs as an ordinary user too.
TEST(ReadOnlyFile, KeepsItsContentTellsOnceAndTheCallerGoesOn) {
    TempDir dir;
    dir.Write("quillmarsh.ini", kOldFile);
    const fs::path file = dir.Path() / "quillmarsh.ini";
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const auto fileNow = [&] { return dir.Read("quillmarsh.ini"); };
    // A file without any write permission is read-only to root as well.
    CheckEveryCallerGoesOn(dir.Path(), fileNow);
    if (geteuid() == 0) {
        constexpr uid_t kNobody = 65534;
        fs::permissions(dir.Path(), fs::perms::all);
        ASSERT_EQ(chown(file.c_str(), kNobody, kNobody), 0) << std::strerror(errno);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Failures print here; the exit status carries them to the parent.
            if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
            CheckEveryCallerGoesOn(dir.Path(), fileNow);
            _exit(::testing::Test::HasFailure() ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the checks as an ordinary user failed (2: could not become one)";
    }
    EXPECT_EQ(fileNow(), kOldFile);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_TRUE(Leftovers(dir.Path(), kSettingsFileName).empty());
}

// Files no writer of ours produced: reading never crashes or hangs, and the
// next write replaces them with the nine lines.
TEST(OddFiles, ReadWithoutHarmAndReplacedWhole) {
    const std::string mb(1 << 20, 'm');
    std::string withNuls = "HighScore=5\n" + std::string(1 << 20, '\0') + "\nHighScoreName=late\n";
    std::string crOnly = kOldFile;
    crOnly.erase(std::remove(crOnly.begin(), crOnly.end(), '\n'), crOnly.end());
    struct Case {
        const char* what;
        std::string bytes;
        std::string name, score;
        i16 tree;
    };
    const std::vector<Case> cases{
        {"a 1 MB line without a line end", "HighScore=4\r\nHighScoreName=" + mb, "Old", "4", kFalse},
        {"1 MB of NUL bytes between keys: the reading stops there", withNuls, "Old", "5", kFalse},
        {"1 MB of CR alone", std::string(1 << 20, '\r') + "SHOWTREE=1", "Old", "99", kTrue},
        {"a written file with CR-only line ends", crOnly, "Keep", "50", kTrue},
        {"only NUL bytes", std::string(4096, '\0'), "Old", "99", kFalse},
        {"a lone high byte", "\xff", "Old", "99", kFalse},
    };
    for (const Case& c : cases) {
        FolderHolding folder(c.bytes);
        auto& [dir, shell] = folder;
        HuntState g;
        g.HighScoreName = "Old";
        g.HighScore = "99";
        ReadSettingsFile(g, shell);
        EXPECT_EQ(g.HighScoreName, c.name) << c.what;
        EXPECT_EQ(g.HighScore, c.score) << c.what;
        EXPECT_EQ(g.ShowTree, c.tree) << c.what;
        EXPECT_TRUE(shell.messages.empty()) << c.what;
        WriteSettingsFile(g, shell, shell);
        EXPECT_EQ(dir.Read("quillmarsh.ini"), SettingsFileText(g)) << c.what;
    }
}

// Whatever the hunter types on the score screen, the file keeps nine lines and
// the next run reads back what the format can carry.
TEST(TypedNames, StoredFromTheScoreScreenAndReadBackByTheNextRun) {
    struct Case {
        std::string typed, readBack;
    };
    const std::vector<Case> cases{
        {"Smith, John", "Smith"},  // an item ends at a comma
        {"a=b", ""},               // the key would run to the "=": not read back
        {"\"Doc\" O'Hara", "\"Doc\" O'Hara"},
        {"Tab\there", "Tab\there"},
        {"\xC3\x86r\xC3\xB8 \xCE\xA9\xCE\xBC \xE6\x9D\x8E", "\xC3\x86r\xC3\xB8 \xCE\xA9\xCE\xBC \xE6\x9D\x8E"},
        {"Ann\r\nBee", "Ann  Bee"},     // a pasted line break becomes blanks
        {"Ann\r\nSHOWTREE=False", ""},  // no new key: the tree stays on
        {"Pasted\rline", "Pasted line"},
        {"Two\n\nlines", "Two  lines"},
        {"", ""},
    };
    for (const Case& c : cases) {
        TempDir dir;
        dir.Write("quillmarsh.ini", kOldFile);
        FakeShell shell;
        shell.folder = dir.Str();
        Program p(shell, shell, shell);
        p.g.Location = 2;
        p.OpenHunt();
        p.Game()->cmdExit_Click();
        ASSERT_TRUE(IsOn(p.Score()->NewHighScoreSet));
        p.Score()->txtName_Change(c.typed);
        p.Score()->cmdRestart_Click();
        const std::string text = dir.Read("quillmarsh.ini");
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 9) << c.typed;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 9) << c.typed;
        // The next run of the program reads it back.
        FakeShell later;
        later.folder = dir.Str();
        Program next(later, later, later);
        next.OpenHunt();
        EXPECT_EQ(next.g.HighScoreName, c.readBack) << c.typed;
        EXPECT_EQ(next.g.HighScore, "100") << c.typed;
        EXPECT_EQ(next.g.ShowTree, kTrue) << c.typed;
    }
}

}  // namespace

// The bound on reading lies far beyond what a player writes by hand: long
// items and many skipped lines read as ever, and only past 16 MiB does the
// reading stop, as at a read error.
TEST(OddPlaces, TheReadingBoundIsGenerous) {
    const std::string longest = "HighScoreName=" + std::string(kHighScoreNameMaxChars, 'x') + "\r\n";
    std::string manyLong;
    for (int i = 0; i < 100; ++i) manyLong += longest;
    std::string manyLines;
    for (int i = 0; i < 1000000; ++i) manyLines += " \r\n[Comment]\r\n";
    const std::string past(std::size_t{17} << 20, '\n');
    struct Case {
        const char* what;
        std::string bytes;
        std::string score;
    };
    const std::vector<Case> cases{
        {"a hundred of the longest items", manyLong + "HighScore=1\r\n", "1"},
        {"a million skipped lines", manyLines + "HighScore=2\r\n", "2"},
        {"a key just before 16 MiB", std::string((std::size_t{16} << 20) - 12, '\n') + "HighScore=3\n", "3"},
        {"a key just before 16 MiB at the end of the file",
         std::string((std::size_t{16} << 20) - 11, '\n') + "HighScore=4", "4"},
        {"a key past 16 MiB", "HighScore=5\n" + past + "HighScore=6\n", "5"},
        {"an item cut by the bound", std::string((std::size_t{16} << 20) - 4, '\n') + "HighScore=7\n", "none"},
    };
    for (const Case& c : cases) {
        FolderHolding folder(c.bytes);
        HuntState g;
        g.HighScore = "none";
        ReadSettingsFile(g, folder.shell);
        EXPECT_EQ(g.HighScore, c.score) << c.what;
    }
}
