// The settings file survives what a desktop can do to it: a full disk, a folder
// that cannot be written, a writer killed mid-write, odd bytes, odd names.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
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

const std::string kOldFile =
    " \r\n[High Score Info]\r\nHighScoreName=Keep\r\nHighScore=50\r\n \r\n[Game Options]\r\n"
    "SHOWSHOTGUN=True\r\nSHOWEJECT=False\r\nSHOWTREE=True\r\n";

// Files beside the settings file that carry its name: a writer's leftovers.
std::vector<std::string> Leftovers(const fs::path& folder) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name != "quillmarsh.ini" && name.find("quillmarsh.ini") != std::string::npos) out.push_back(name);
    }
    return out;
}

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
        EXPECT_TRUE(Leftovers(folder).empty()) << c.what;
    }
}

// Another process holding the folder's lock exclusively (any account that can
// read the folder can take it), for `seconds` at most.
class FolderLockHolder {
  public:
    FolderLockHolder(const fs::path& folder, int seconds) {
        int ready[2];
        if (pipe(ready) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
            if (fd < 0 || flock(fd, LOCK_EX) != 0) _exit(1);
            if (write(ready[1], "x", 1) != 1) _exit(1);
            sleep(static_cast<unsigned>(seconds));
            _exit(0);
        }
        close(ready[1]);
        char c = 0;
        holding_ = pid_ > 0 && read(ready[0], &c, 1) == 1;
        close(ready[0]);
    }
    ~FolderLockHolder() { Let(); }
    FolderLockHolder(const FolderLockHolder&) = delete;
    FolderLockHolder& operator=(const FolderLockHolder&) = delete;
    bool Holding() const { return holding_; }
    void Let() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
        holding_ = false;
    }

  private:
    pid_t pid_ = -1;
    bool holding_ = false;
};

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
        EXPECT_EQ(Leftovers(dir.Path()), std::vector<std::string>{".quillmarsh.ini.saving-dead01"}) << c.what;
        other.Let();
        FakeShell later;
        later.folder = dir.Str();
        WriteSettingsFile(p.g, later, later);
        EXPECT_TRUE(later.messages.empty()) << c.what;
        EXPECT_TRUE(Leftovers(dir.Path()).empty()) << c.what << ": the next save cleans up";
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
    EXPECT_TRUE(Leftovers(dir.Path()).empty());
}

// A player's own files beside the settings file are never touched, whatever
// their names; only a dead writer's temporary file goes.
TEST(OwnFiles, APlayersCopiesBesideTheFileSurviveTheSave) {
    TempDir dir;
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
    for (int save = 0; save < 2; ++save) WriteSettingsFile(g, shell, shell);
    EXPECT_TRUE(shell.messages.empty());
    for (const auto& [name, text] : theirs) EXPECT_EQ(dir.Read(name), text) << name;
    EXPECT_NE(dir.Read("quillmarsh.ini").find("HighScoreName=Saved\r\n"), std::string::npos);
}

TEST(OwnFiles, ANewFileIsReadableAndAnOldOneKeepsItsPermissions) {
    TempDir dir;
    FakeShell shell;
    shell.folder = dir.Str();
    HuntState g;
    WriteSettingsFile(g, shell, shell);
    const fs::path file = dir.Path() / "quillmarsh.ini";
    const auto rw = fs::perms::owner_read | fs::perms::owner_write;
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, rw | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(file, rw);
    WriteSettingsFile(g, shell, shell);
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
    const std::string textA = SettingsFileText(a), textB = SettingsFileText(b);
    {
        FakeShell shell;
        shell.folder = dir.Str();
        WriteSettingsFile(a, shell, shell);
    }

    std::mt19937 start(7);
    std::size_t mostLeftovers = 0;
    for (int round = 0; round < 150; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FakeShell shell;
            shell.folder = dir.Str();
            for (bool flip = false;; flip = !flip) WriteSettingsFile(flip ? b : a, shell, shell);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 8000)(start)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        const std::string now = dir.Read("quillmarsh.ini");
        ASSERT_TRUE(now == textA || now == textB) << "round " << round << ": " << now.size() << " bytes\n" << now;
        mostLeftovers = std::max(mostLeftovers, Leftovers(dir.Path()).size());
        if (round % 10 == 9) {
            // The next finished write removes what the killed writers left.
            FakeShell shell;
            shell.folder = dir.Str();
            WriteSettingsFile(round % 20 == 9 ? a : b, shell, shell);
            ASSERT_TRUE(shell.messages.empty());
            ASSERT_EQ(Leftovers(dir.Path()), std::vector<std::string>{}) << "round " << round;
        }
    }
    FakeShell shell;
    shell.folder = dir.Str();
    WriteSettingsFile(b, shell, shell);
    EXPECT_TRUE(shell.messages.empty());
    EXPECT_EQ(dir.Read("quillmarsh.ini"), textB);
    EXPECT_TRUE(Leftovers(dir.Path()).empty());
    std::cout << "[killed writer] at most " << mostLeftovers << " temporary file(s) left between writes\n";
}

TEST(KilledWriter, ADeadWritersTemporaryFileIsRemovedByTheNextWrite) {
    TempDir dir;
    dir.Write(".quillmarsh.ini.saving-dead01", "half a fi");
    dir.Write(".quillmarsh.ini.saving-Dead02", "");
    // Not ours, or not a dead writer's: kept.
    dir.Write("quillmarsh.ini.bak", "backup");
    dir.Write("quillmarsh.ini.abcdef", "the player's, six letters");
    dir.Write(".quillmarsh.ini.saving-abc12", "five letters");
    dir.Write(".quillmarsh.ini.saving-abc-12", "not from mkstemp");
    dir.Write(".other.ini.saving-abcdef", "another program");
    fs::create_directory(dir.Path() / ".quillmarsh.ini.saving-folder");
    dir.Write("target", "a symlink's target");
    fs::create_symlink(dir.Path() / "target", dir.Path() / ".quillmarsh.ini.saving-link01");
    dir.Write(".quillmarsh.ini.saving-alive1", "a writer at work");
    const int held = open((dir.Path() / ".quillmarsh.ini.saving-alive1").c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);

    FakeShell shell;
    shell.folder = dir.Str();
    HuntState g;
    WriteSettingsFile(g, shell, shell);
    close(held);

    EXPECT_TRUE(shell.messages.empty());
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.Path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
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

// A settings file kept as a link elsewhere (a dotfiles folder): the save
// writes through the link, which stays a link.
TEST(LinkedFile, TheSaveWritesThroughAndTheLinkStays) {
    TempDir dir;
    const fs::path game = dir.Path() / "game", dots = dir.Path() / "dotfiles";
    fs::create_directories(game);
    fs::create_directories(dots / "deeper");
    struct Case {
        const char* what;
        fs::path target;  // the file the chain of links ends at
        std::function<void()> make;
    };
    const std::vector<Case> cases{
        {"an absolute link", dots / "quillmarsh.ini",
         [&] { fs::create_symlink(dots / "quillmarsh.ini", game / "quillmarsh.ini"); }},
        {"a relative link", dots / "quillmarsh.ini",
         [&] { fs::create_symlink("../dotfiles/quillmarsh.ini", game / "quillmarsh.ini"); }},
        {"a link to a link, under another name", dots / "deeper" / "hunt.ini",
         [&] {
        fs::create_symlink("deeper/hunt.ini", dots / "quillmarsh.ini");
        fs::create_symlink(dots / "quillmarsh.ini", game / "quillmarsh.ini");
         }},
        };
    for (const Case& c : cases) {
        for (const fs::path& p : {game / "quillmarsh.ini", dots / "quillmarsh.ini", dots / "deeper" / "hunt.ini"})
            fs::remove(p);
        c.make();
        for (bool targetExists : {false, true}) {
            if (targetExists) std::ofstream(c.target, std::ios::binary) << kOldFile;
            FakeShell shell;
            shell.folder = game.string();
            HuntState g;
            g.HighScoreName = targetExists ? "Second" : "First";
            WriteSettingsFile(g, shell, shell);
            EXPECT_TRUE(shell.messages.empty()) << c.what;
            EXPECT_TRUE(fs::is_symlink(game / "quillmarsh.ini")) << c.what << ": the link was replaced";
            std::ifstream in(c.target, std::ios::binary);
            const std::string now{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            EXPECT_EQ(now, SettingsFileText(g)) << c.what << (targetExists ? "" : ", target made by the save");
            HuntState back;
            ReadSettingsFile(back, shell);
            EXPECT_EQ(back.HighScoreName, g.HighScoreName) << c.what;
            EXPECT_TRUE(Leftovers(game).empty() && Leftovers(dots).empty()) << c.what;
        }
    }
    // A link to something that is no file is never written through: the save
    // replaces the link with the file, and the device stays as it is.
    fs::remove(game / "quillmarsh.ini");
    fs::create_symlink("/dev/null", game / "quillmarsh.ini");
    FakeShell shell;
    shell.folder = game.string();
    HuntState g;
    WriteSettingsFile(g, shell, shell);
    EXPECT_TRUE(shell.messages.empty());
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(game / "quillmarsh.ini")));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    // A loop of links is reported, and nothing is written.
    fs::remove(game / "quillmarsh.ini");
    fs::create_symlink("quillmarsh.ini", game / "quillmarsh.ini");
    WriteSettingsFile(g, shell, shell);
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].text, "Too many levels of symbolic links");
}

// Two copies of the game saving at once: neither save is ever lost, and
// neither copy's clean-up takes the other's fresh temporary file for a dead
// writer's.
TEST(ConcurrentWriters, NoSaveIsLost) {
    // Where syncs are cheap, so that thousands of saves take a moment.
    const fs::path shm = "/dev/shm";
    TempDir dir;
    fs::path folder = dir.Path();
    std::error_code ec;
    if (fs::is_directory(shm, ec)) {
        folder = shm / ("qm-writers-" + std::to_string(getpid()));
        fs::create_directories(folder);
    }
    HuntState a, b;
    a.HighScoreName = "Alpha";
    b.HighScoreName = "Bravo";
    constexpr int kSaves = 3000;
    std::atomic<int> lost{0};
    auto writer = [&](const HuntState& g) {
        FakeShell shell;
        shell.folder = folder.string();
        for (int i = 0; i < kSaves; ++i) {
            WriteSettingsFile(g, shell, shell);
            lost += static_cast<int>(shell.messages.size());
            shell.messages.clear();
        }
    };
    std::thread first(writer, std::cref(a)), second(writer, std::cref(b));
    first.join();
    second.join();
    EXPECT_EQ(lost.load(), 0) << "saves lost in " << 2 * kSaves;
    const std::string now = [&] {
        std::ifstream in(folder / "quillmarsh.ini", std::ios::binary);
        return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }();
    EXPECT_TRUE(now == SettingsFileText(a) || now == SettingsFileText(b));
    EXPECT_TRUE(Leftovers(folder).empty());
    if (folder != dir.Path()) fs::remove_all(folder, ec);
}

// The moment the race above needs, held open: a writer that has made its
// temporary file but not yet locked it holds the folder, and a save that
// finishes meanwhile leaves that file alone.
TEST(ConcurrentWriters, AFreshTemporaryFileOfALiveWriterIsKept) {
    TempDir dir;
    FakeShell shell;
    shell.folder = dir.Str();
    HuntState g;
    WriteSettingsFile(g, shell, shell);
    dir.Write(".quillmarsh.ini.saving-fresh1", "");
    const int folderFd = open(dir.Path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(folderFd, 0);
    ASSERT_EQ(flock(folderFd, LOCK_SH), 0);
    std::atomic<bool> saved{false};
    std::thread other([&] {
        FakeShell otherShell;
        otherShell.folder = dir.Str();
        WriteSettingsFile(g, otherShell, otherShell);
        saved = true;
    });
    // The other save finishes meanwhile; its clean-up passes the busy folder by.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(fs::exists(dir.Path() / ".quillmarsh.ini.saving-fresh1"));
    const int fresh = open((dir.Path() / ".quillmarsh.ini.saving-fresh1").c_str(), O_RDONLY);
    EXPECT_GE(fresh, 0);
    if (fresh >= 0) {
        EXPECT_EQ(flock(fresh, LOCK_EX), 0);
    }
    close(folderFd);
    other.join();
    EXPECT_TRUE(saved);
    EXPECT_TRUE(fs::exists(dir.Path() / ".quillmarsh.ini.saving-fresh1")) << "a live writer's file was removed";
    if (fresh >= 0) close(fresh);
    // Once its writer is gone, the next save removes it.
    WriteSettingsFile(g, shell, shell);
    EXPECT_FALSE(fs::exists(dir.Path() / ".quillmarsh.ini.saving-fresh1"));
    EXPECT_TRUE(shell.messages.empty());
}

// Something other than a plain file in the settings file's place: reading
// neither hangs nor fills memory, and the hunt starts from what memory holds.
TEST(OddPlaces, ReadingStopsSilently) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
    };
    const std::vector<Case> cases{
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }},
        {"a named pipe nobody writes", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0644), 0); }},
        {"a link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
        {"a link to /dev/urandom", [](const fs::path& f) { fs::create_symlink("/dev/urandom", f); }},
        {"a 2 GB file",
         [](const fs::path& f) {
        std::ofstream(f) << "SHOWTREE=True\n";
        fs::resize_file(f, std::uintmax_t{2} << 30);
         }},
        };
    for (const Case& c : cases) {
        TempDir dir;
        c.make(dir.Path() / "quillmarsh.ini");
        FakeShell shell;
        shell.folder = dir.Str();
        HuntState g;
        g.HighScoreName = "Memory";
        ReadSettingsFile(g, shell);
        EXPECT_EQ(g.HighScoreName, "Memory") << c.what;
        EXPECT_EQ(g.ShowTree, std::string(c.what) == "a 2 GB file" ? kTrue : kFalse) << c.what;
        EXPECT_TRUE(shell.messages.empty()) << c.what;
    }
}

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
