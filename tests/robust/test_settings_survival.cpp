// The settings file survives what a desktop can do to it: a full disk, a folder
// that cannot be written, a writer killed mid-write, odd bytes, odd names.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "hunt/frmGame.h"
#include "run/IniFile.h"
#include "run/Program.h"
#include "screens/frmScore.h"
#include "settings/frmCustomize.h"
#include "settings/frmLocation.h"
#include "support/FakeShell.h"
#include "support/TempDir.h"

using namespace qm;
using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

// The nine lines a writer produces, with CRLF ends. Every failed-save check compares the file byte
// for byte with this text. The checks also rely on it giving the name "Keep" and a stored score of
// 50, which a finished hunt beats.
const std::string kOldFile =
    " \r\n[High Score Info]\r\nHighScoreName=Keep\r\nHighScore=50\r\n \r\n[Game Options]\r\n"
    "SHOWSHOTGUN=True\r\nSHOWEJECT=False\r\nSHOWTREE=True\r\n";

// Files beside the settings file that carry its name: a writer's leftovers.
std::vector<std::string> Leftovers(const fs::path& folder) {
    // Any name that contains "quillmarsh.ini" but is not exactly it counts. So a backup, an
    // editor's "~" copy and a hidden ".saving-" file all show up, while unrelated names such as
    // "filler" do not.
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name != "quillmarsh.ini" && name.find("quillmarsh.ini") != std::string::npos) out.push_back(name);
    }
    return out;
}

// A small tmpfs of our own, so the disk can be filled or made read-only.
class SmallDisk : public ::testing::Test {
  protected:
    // Holds the mount point; as a member it is destroyed after TearDown runs, so the tmpfs is
    // already detached when its folder goes.
    TempDir dir;
    fs::path mnt;
    // Set only after a successful mount, so TearDown does not unmount when SetUp skipped the test.
    bool mounted = false;

    void SetUp() override {
        mnt = dir.Path() / "disk";
        fs::create_directory(mnt);
        // Mounting needs privilege; without it the test is skipped rather than failed. The 64k
        // size keeps FillDisk short.
        if (mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here (" << std::strerror(errno)
                         << "); the full-disk and read-only folder cases need it";
        mounted = true;
        // The old file goes in before any filling or remount, so each case starts from kOldFile on
        // the small disk.
        std::ofstream(mnt / "quillmarsh.ini", std::ios::binary) << kOldFile;
    }
    void TearDown() override {
        // MNT_DETACH lets the unmount succeed even if a handle inside is still open.
        if (mounted) umount2(mnt.c_str(), MNT_DETACH);
    }

    void FillDisk() {
        std::ofstream filler(mnt / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        // Each block is flushed so the out-of-space error surfaces on that block. The loop ends at
        // the first write or flush that fails, which on this tmpfs is when it has no room left.
        while (filler.write(block.data(), block.size()) && filler.flush()) {}
    }
    void MakeReadOnly() {
        // Remounts the same tmpfs read-only, so the old file stays readable and the program still
        // reads "Keep" on opening. A failed ASSERT here only returns from this helper.
        ASSERT_EQ(mount(nullptr, mnt.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0) << std::strerror(errno);
    }
    std::string FileNow() {
        // Reads the whole file as bytes; a missing file gives an empty string, which never equals
        // kOldFile.
        std::ifstream in(mnt / "quillmarsh.ini", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

// Each place that writes the settings file, with the check that its caller went on.
struct Caller {
    // Label for failure output; its "score" prefix also selects the extra setup in
    // CheckEveryCallerGoesOn.
    const char* what;
    // The player's action that makes the program save.
    std::function<void(Program&)> act;
    // True when the program's flow continued past the failed save, judged from what the fake shell
    // recorded.
    std::function<bool(FakeShell&, Program&)> wentOn;
};

// Each lambda runs on a freshly opened Program, so no caller depends on another's state.
std::vector<Caller> Callers() {
    return {
        {"customize dialog, Return",
         [](Program& p) {
        p.ShowCustomize();
        // Opening the dialog and pressing Return saves; going on means frmCustomize was the last
        // form closed.
        p.customize->cmdReturn_Click();
         },
         [](FakeShell& s, Program&) { return !s.Closed().empty() && s.Closed().back() == "frmCustomize"; }},
        {"hunt window, File Exit", [](Program& p) { p.game->mnuFileExit_Click(); },
         [](FakeShell& s, Program&) { return s.ended; }},
        {"score screen, New Hunt",
         [](Program& p) {
        // The name is typed before New Hunt so the save carries a changed name; going on means
        // frmLocation was the last form shown.
        p.score->txtName_Change("New");
        p.score->cmdRestart_Click();
         },
         [](FakeShell& s, Program&) { return !s.Shown().empty() && s.Shown().back() == "frmLocation"; }},
        {"hunt window destroyed", [](Program& p) { p.Terminate(); }, [](FakeShell&, Program&) { return true; }},
        };
}

// For each caller a fresh shell and Program are opened on the folder, and the name "Keep" proves
// the old file was read. The in-memory name is then changed, so any write that got through would
// differ from kOldFile. After the action exactly one non-empty message titled Quillmarsh must have
// been shown, the flow must have gone on, and both file and folder must be as before. fileNow is
// passed in so one routine serves the tmpfs and a plain temporary folder.
void CheckEveryCallerGoesOn(const fs::path& folder, const std::function<std::string()>& fileNow) {
    for (const Caller& c : Callers()) {
        FakeShell shell;
        shell.folder = folder.string();
        Program p(shell);
        p.g.Location = 1;
        p.OpenHunt();
        EXPECT_EQ(p.g.HighScoreName, "Keep") << c.what;
        p.g.HighScoreName = "New";
        // rfind at position 0 is a prefix test; only "score screen, New Hunt" matches.
        if (std::string(c.what).rfind("score", 0) == 0) {
            // A hunt that beat the stored 50: the score screen will store it.
            p.game->cmdExit_Click();
            // A failed ASSERT here returns from this whole routine, so later callers are not
            // checked.
            ASSERT_TRUE(IsOn(p.score->NewHighScoreSet)) << c.what;
        }
        // Cleared so that only messages raised by the action itself are counted.
        shell.messages.clear();
        c.act(p);
        // Exactly one: a save that fails silently, or tells twice, fails here.
        ASSERT_EQ(shell.messages.size(), 1u) << c.what;
        EXPECT_EQ(shell.messages[0].title, "Quillmarsh") << c.what;
        EXPECT_FALSE(shell.messages[0].text.empty()) << c.what;
        EXPECT_TRUE(c.wentOn(shell, p)) << c.what;
        EXPECT_EQ(fileNow(), kOldFile) << c.what;
        // A failed save must not leave its temporary file behind.
        EXPECT_TRUE(Leftovers(folder).empty()) << c.what;
    }
}

TEST_F(SmallDisk, AFullDiskKeepsTheOldFileTellsOnceAndTheCallerGoesOn) {
    // Filling before any Program is made means every save in the check meets the out-of-space
    // error.
    FillDisk();
    CheckEveryCallerGoesOn(mnt, [this] { return FileNow(); });
    // Once there is room again the next write goes through.
    fs::remove(mnt / "filler");
    // A fresh state and shell show that the earlier failures left nothing that blocks a later
    // save.
    FakeShell shell;
    shell.folder = mnt.string();
    HuntState g;
    g.HighScoreName = "Room";
    WriteSettingsFile(g, shell);
    EXPECT_TRUE(shell.messages.empty());
    EXPECT_NE(FileNow().find("HighScoreName=Room\r\n"), std::string::npos);
}

TEST_F(SmallDisk, AReadOnlyFolderKeepsTheOldFileTellsOnceAndTheCallerGoesOn) {
    // Opening still reads the file, but nothing new can be made in the folder.
    MakeReadOnly();
    CheckEveryCallerGoesOn(mnt, [this] { return FileNow(); });
}

// The player's own protection of the file holds: a read-only file in a
// writable folder keeps its content, and each caller tells once and goes on.
// Root may write anything, so as root the check runs as an ordinary user.
TEST(ReadOnlyFile, KeepsItsContentTellsOnceAndTheCallerGoesOn) {
    TempDir dir;
    dir.Write("quillmarsh.ini", kOldFile);
    const fs::path file = dir.Path() / "quillmarsh.ini";
    // Read for everyone, with no write bit even for the owner.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const auto fileNow = [&] { return dir.Read("quillmarsh.ini"); };
    // Write-permission checks do not bind root, so as root the same checks run in a child process
    // that has become an ordinary user.
    if (geteuid() != 0) {
        CheckEveryCallerGoesOn(dir.Path(), fileNow);
    } else {
        constexpr uid_t kNobody = 65534;
        // The folder is opened to all so the child could create files beside the settings file.
        // Only the file's own mode then stands in the way, and the expected result is that the
        // writer honours it.
        fs::permissions(dir.Path(), fs::perms::all);
        // The child will own the file as a player owns theirs; owning it does not lift the
        // read-only mode.
        ASSERT_EQ(chown(file.c_str(), kNobody, kNobody), 0) << std::strerror(errno);
        // The child reaches dir and fileNow through its copy of the parent's memory.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Failures print here; the exit status carries them to the parent.
            if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
            CheckEveryCallerGoesOn(dir.Path(), fileNow);
            // _exit skips destructors and exit handlers, so the child's copy of TempDir does not
            // delete the folder the parent still checks.
            _exit(::testing::Test::HasFailure() ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // False if the child died from a signal, such as a crash.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the checks as an ordinary user failed (2: could not become one)";
    }
    // Checked again in the parent, whichever path ran.
    EXPECT_EQ(fileNow(), kOldFile);
    // The writer must not have changed the mode to get its write through.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_TRUE(Leftovers(dir.Path()).empty());
}

// A player's own files beside the settings file are never touched, whatever
// their names; only a dead writer's temporary file goes.
TEST(OwnFiles, APlayersCopiesBesideTheFileSurviveTheSave) {
    TempDir dir;
    // Names that resemble a backup or a temporary file, all of which must be kept. None has the
    // form the dead-writer cleanup removes in KilledWriter, though several come close.
    const std::vector<std::pair<std::string, std::string>> theirs{
        {"quillmarsh.ini.backup", "my backup"},  {"quillmarsh.ini.before", "before the hunt"},
        {"quillmarsh.ini.old123", "an old one"}, {"quillmarsh.ini.ABCDEF", "six capitals"},
        {".quillmarsh.ini.backup", "hidden"},    {".quillmarsh.ini.saving-copy", "seven after the mark"},
        {"quillmarsh.ini~", "an editor's"},      {"notes.txt", "notes"},
    };
    for (const auto& [name, text] : theirs) dir.Write(name, text);
    FakeShell shell;
    shell.folder = dir.Str();
    HuntState g;
    g.HighScoreName = "Saved";
    // Two saves, so the names are met both before the settings file exists and after.
    for (int save = 0; save < 2; ++save) WriteSettingsFile(g, shell);
    EXPECT_TRUE(shell.messages.empty());
    // Each file keeps its exact content, so none was removed, replaced or written over.
    for (const auto& [name, text] : theirs) EXPECT_EQ(dir.Read(name), text) << name;
    EXPECT_NE(dir.Read("quillmarsh.ini").find("HighScoreName=Saved\r\n"), std::string::npos);
}

TEST(OwnFiles, ANewFileIsReadableAndAnOldOneKeepsItsPermissions) {
    TempDir dir;
    FakeShell shell;
    shell.folder = dir.Str();
    HuntState g;
    // No file yet: the writer creates one.
    WriteSettingsFile(g, shell);
    const fs::path file = dir.Path() / "quillmarsh.ini";
    const auto rw = fs::perms::owner_read | fs::perms::owner_write;
    // A new file gets owner read and write and is readable by group and others.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, rw | fs::perms::group_read | fs::perms::others_read);
    // The player makes the file private; the next write must leave that mode in place.
    fs::permissions(file, rw);
    WriteSettingsFile(g, shell);
    EXPECT_TRUE(shell.messages.empty());
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, rw) << "a private file stays private";
}

// A writer killed at any moment leaves the old file or the new one, whole.
TEST(KilledWriter, TheFileIsAlwaysTheOldOrTheNewNineLines) {
    TempDir dir;
    HuntState a, b;
    a.HighScoreName = "Alpha";
    a.HighScore = "111";
    a.ShowTree = kTrue;
    b.HighScoreName = "Bravo, the second";
    b.HighScore = "22222";
    b.ShowShotgun = kTrue;
    // The only two texts a reader may find; any torn, truncated or mixed file matches neither.
    const std::string textA = SettingsFileText(a), textB = SettingsFileText(b);
    {
        FakeShell shell;
        shell.folder = dir.Str();
        // The file holds text A before the first kill, so every round has an old file to fall back
        // on.
        WriteSettingsFile(a, shell);
    }

    // Fixed seed, so the kill times are the same on each run.
    std::mt19937 start(7);
    std::size_t mostLeftovers = 0;
    // Each of the 150 rounds starts a writer, kills it after 0 to 8000 microseconds, and checks
    // the file.
    for (int round = 0; round < 150; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FakeShell shell;
            shell.folder = dir.Str();
            // The child writes A, B, A and so on forever and never returns; only SIGKILL ends it,
            // so no test code runs after the fork in the child.
            for (bool flip = false;; flip = !flip) WriteSettingsFile(flip ? b : a, shell);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 8000)(start)));
        kill(child, SIGKILL);
        int status = 0;
        // Waiting for the child ensures no writer is at work while the file is read.
        waitpid(child, &status, 0);
        const std::string now = dir.Read("quillmarsh.ini");
        // Whole old or whole new text; an empty, short or mixed file fails here.
        ASSERT_TRUE(now == textA || now == textB) << "round " << round << ": " << now.size() << " bytes\n" << now;
        // Used only for the printed note at the end, since temporary files may pile up between
        // cleanup rounds.
        mostLeftovers = std::max(mostLeftovers, Leftovers(dir.Path()).size());
        // In rounds 9, 19, 29 and so on, a finished write must remove every leftover. It writes A
        // in rounds 9, 29 and 49, and B in rounds 19, 39 and 59.
        if (round % 10 == 9) {
            // The next finished write removes what the killed writers left.
            FakeShell shell;
            shell.folder = dir.Str();
            WriteSettingsFile(round % 20 == 9 ? a : b, shell);
            ASSERT_TRUE(shell.messages.empty());
            ASSERT_EQ(Leftovers(dir.Path()), std::vector<std::string>{}) << "round " << round;
        }
    }
    FakeShell shell;
    shell.folder = dir.Str();
    WriteSettingsFile(b, shell);
    EXPECT_TRUE(shell.messages.empty());
    // After the loop a clean write lands and leaves nothing else in the folder.
    EXPECT_EQ(dir.Read("quillmarsh.ini"), textB);
    EXPECT_TRUE(Leftovers(dir.Path()).empty());
    std::cout << "[killed writer] at most " << mostLeftovers << " temporary file(s) left between writes\n";
}

TEST(KilledWriter, ADeadWritersTemporaryFileIsRemovedByTheNextWrite) {
    TempDir dir;
    // Two names of the form the cleanup removes: a dot, the file name, ".saving-" and six letters
    // or digits in either case. One is half written and one is empty; both go.
    dir.Write(".quillmarsh.ini.saving-dead01", "half a fi");
    dir.Write(".quillmarsh.ini.saving-Dead02", "");
    // Not ours, or not a dead writer's: kept.
    dir.Write("quillmarsh.ini.bak", "backup");
    dir.Write("quillmarsh.ini.abcdef", "the player's, six letters");
    // Five characters after the mark, not the six the removed files have.
    dir.Write(".quillmarsh.ini.saving-abc12", "five letters");
    // Six characters, but one is a hyphen.
    dir.Write(".quillmarsh.ini.saving-abc-12", "not from mkstemp");
    dir.Write(".other.ini.saving-abcdef", "another program");
    // A folder, and below it a symlink, both named in the removed form: only plain files go, and
    // the link's target survives too.
    fs::create_directory(dir.Path() / ".quillmarsh.ini.saving-folder");
    dir.Write("target", "a symlink's target");
    fs::create_symlink(dir.Path() / "target", dir.Path() / ".quillmarsh.ini.saving-link01");
    dir.Write(".quillmarsh.ini.saving-alive1", "a writer at work");
    // The lock is held on this descriptor through the write. This file differs from dead01 only by
    // that lock, so a locked file counts as a live writer's and is kept.
    const int held = open((dir.Path() / ".quillmarsh.ini.saving-alive1").c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);

    FakeShell shell;
    shell.folder = dir.Str();
    HuntState g;
    WriteSettingsFile(g, shell);
    // Released only after the write has returned.
    close(held);

    EXPECT_TRUE(shell.messages.empty());
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.Path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    // Sorted names: both dead files are gone, the new settings file is present, and everything
    // else stays.
    EXPECT_EQ(names,
              (std::vector<std::string>{".other.ini.saving-abcdef", ".quillmarsh.ini.saving-abc-12",
                                        ".quillmarsh.ini.saving-abc12", ".quillmarsh.ini.saving-alive1",
                                        ".quillmarsh.ini.saving-folder", ".quillmarsh.ini.saving-link01",
                                        "quillmarsh.ini", "quillmarsh.ini.abcdef", "quillmarsh.ini.bak", "target"}));
    EXPECT_EQ(dir.Read("target"), "a symlink's target");
}

// Files no writer of ours produced: reading never crashes or hangs, and the
// next write replaces them with the nine lines.
TEST(OddFiles, ReadWithoutHarmAndReplacedWhole) {
    // 1 MB values lie far past the 32,766-character item limit that test_ini_file.cpp probes.
    const std::string mb(1 << 20, 'm');
    std::string withNuls = "HighScore=5\n" + std::string(1 << 20, '\0') + "\nHighScoreName=late\n";
    std::string crOnly = kOldFile;
    // kOldFile with each LF removed, leaving CR alone as the line end.
    crOnly.erase(std::remove(crOnly.begin(), crOnly.end(), '\n'), crOnly.end());
    struct Case {
        const char* what;
        std::string bytes;
        std::string name, score;
        // Expected ShowTree; a fresh HuntState has it off, as the cases that set nothing show.
        i16 tree;
    };
    // The 1 MB name line and the NUL line each end the reading, so the keys after them are not
    // read. The run of CR bytes is only empty lines, so SHOWTREE after it is still read.
    const std::vector<Case> cases{
        {"a 1 MB line without a line end", "HighScore=4\r\nHighScoreName=" + mb, "Old", "4", kFalse},
        {"1 MB of NUL bytes between keys: the reading stops there", withNuls, "Old", "5", kFalse},
        {"1 MB of CR alone", std::string(1 << 20, '\r') + "SHOWTREE=1", "Old", "99", kTrue},
        {"a written file with CR-only line ends", crOnly, "Keep", "50", kTrue},
        {"only NUL bytes", std::string(4096, '\0'), "Old", "99", kFalse},
        {"a lone high byte", "\xff", "Old", "99", kFalse},
    };
    for (const Case& c : cases) {
        TempDir dir;
        dir.Write("quillmarsh.ini", c.bytes);
        FakeShell shell;
        shell.folder = dir.Str();
        HuntState g;
        g.HighScoreName = "Old";
        g.HighScore = "99";
        // Starts from "Old" and "99", so any value the file did not set shows up unchanged.
        ReadSettingsFile(g, shell);
        EXPECT_EQ(g.HighScoreName, c.name) << c.what;
        EXPECT_EQ(g.HighScore, c.score) << c.what;
        EXPECT_EQ(g.ShowTree, c.tree) << c.what;
        // Odd content is read quietly: no case may raise a message.
        EXPECT_TRUE(shell.messages.empty()) << c.what;
        WriteSettingsFile(g, shell);
        // The next write replaces the odd bytes with exactly the nine lines for the values read.
        EXPECT_EQ(dir.Read("quillmarsh.ini"), SettingsFileText(g)) << c.what;
    }
}

// Whatever the hunter types on the score screen, the file keeps nine lines and
// the next run reads back what the format can carry.
TEST(TypedNames, StoredFromTheScoreScreenAndReadBackByTheNextRun) {
    struct Case {
        std::string typed, readBack;
    };
    // Typed names with commas, equals signs, quotes, tabs, multi-byte text, line breaks and
    // nothing at all.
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
        Program p(shell);
        p.g.Location = 2;
        p.OpenHunt();
        p.game->cmdExit_Click();
        // A new high score is what makes New Hunt store the typed name.
        ASSERT_TRUE(IsOn(p.score->NewHighScoreSet));
        p.score->txtName_Change(c.typed);
        p.score->cmdRestart_Click();
        const std::string text = dir.Read("quillmarsh.ini");
        // Nine LF and nine CR: every line break typed in the name became a blank, one per CR or
        // LF.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 9) << c.typed;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 9) << c.typed;
        // The next run of the program reads it back.
        FakeShell later;
        later.folder = dir.Str();
        // A second Program on the same folder, as the next run would start.
        Program next(later);
        next.OpenHunt();
        EXPECT_EQ(next.g.HighScoreName, c.readBack) << c.typed;
        // The score saved with the name reads back as 100 in every case, so a name that could not
        // be read did not cost the score.
        EXPECT_EQ(next.g.HighScore, "100") << c.typed;
        // "Ann  SHOWTREE=False" did not switch the tree off. The whole line's last "=" falls
        // inside the name, so its key matches nothing and the name stays empty.
        EXPECT_EQ(next.g.ShowTree, kTrue) << c.typed;
    }
}

}  // namespace
