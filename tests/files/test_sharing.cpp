// Replacing a file among other accounts and odd file systems: a run as root
// leaves the player's file theirs, a link into a folder the player may not
// write is written through in place, dead writers' files go even where no
// lock can tell them.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "files/SafeFile.h"
#include "support/SavedFiles.h"
#include "support/TempDir.h"

using namespace qm;
namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

const std::string kName = "scores.ini";
const std::string kOldFile = "Keep\r\n50\r\n";

// Replaces the file kName in the folder; 0 or the error.
int Save(const fs::path& folder, const std::string& text) { return ReplaceFile((folder / kName).string(), text); }

bool IsRoot() { return geteuid() == 0; }

// Runs `checks` in a child process once `become` has set it up; the child's
// failures print there and fail the test here.
void InChild(const std::function<bool()>& become, const std::function<void()>& checks, const std::string& what) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (!become()) _exit(2);
        checks();
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << what;
    EXPECT_EQ(WEXITSTATUS(status), 0) << what << ": the child's checks failed (2: it could not be set up)";
}

// Becomes an ordinary account: nobody when run as root, else stays as it is.
bool BecomeAPlayer() {
    if (!IsRoot()) return true;
    return setgroups(0, nullptr) == 0 && setgid(kNogroup) == 0 && setuid(kNobody) == 0;
}

// Gives the path to the player's account (when run as root, nobody's).
void GiveToPlayer(const fs::path& p) {
    if (IsRoot()) {
        ASSERT_EQ(lchown(p.c_str(), kNobody, kNogroup), 0) << p << ": " << std::strerror(errno);
    }
}

// From here on every file lock of this process fails, as on a file system
// without locks.
bool WithoutFileLocks() {
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_flock, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (ENOLCK & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

void SetAge(const fs::path& p, time_t seconds) {
    const timespec when{time(nullptr) - seconds, 0};
    const timespec times[2] = {when, when};
    ASSERT_EQ(utimensat(AT_FDCWD, p.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << std::strerror(errno);
}

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// The game run once as root (under sudo) over the player's file: the file
// stays theirs, with its group and mode, and their next save goes through.
TEST(OtherAccountsFile, ASaveAsRootKeepsItsOwnerGroupAndMode) {
    if (!IsRoot()) GTEST_SKIP() << "only root may save over another account's file";
    struct Case {
        const char* what;
        bool throughLink;
        uid_t uid;
        gid_t gid;
        fs::perms mode;
    };
    const auto rw = fs::perms::owner_read | fs::perms::owner_write;
    const std::vector<Case> cases{
        {"a plain file", false, kNobody, kNogroup, rw | fs::perms::group_read | fs::perms::others_read},
        {"a private file", false, kNobody, kNogroup, rw},
        {"a file of another group", false, kNobody, 100, rw | fs::perms::group_read | fs::perms::group_write},
        {"a file reached through a link", true, kNobody, kNogroup, rw | fs::perms::group_read},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const fs::path game = dir.Path() / "game", dots = dir.Path() / "dots";
        fs::create_directories(game);
        fs::create_directories(dots);
        GiveToPlayer(game);
        GiveToPlayer(dots);
        const fs::path file = (c.throughLink ? dots : game) / "scores.ini";
        std::ofstream(file, std::ios::binary) << kOldFile;
        ASSERT_EQ(chown(file.c_str(), c.uid, c.gid), 0);
        fs::permissions(file, c.mode);
        if (c.throughLink) fs::create_symlink(file, game / "scores.ini");

        const std::string text = "Root\r\n";
        EXPECT_EQ(Save(game, text), 0) << c.what;
        struct stat st {};
        ASSERT_EQ(stat(file.c_str(), &st), 0) << c.what;
        EXPECT_EQ(st.st_uid, c.uid) << c.what;
        EXPECT_EQ(st.st_gid, c.gid) << c.what;
        EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, c.mode) << c.what;
        EXPECT_EQ(Read(file), text) << c.what;
        EXPECT_EQ(fs::is_symlink(game / "scores.ini"), c.throughLink) << c.what;

        // The player's own save afterwards goes through.
        const std::string theirs = "Player\r\n";
        InChild(
            BecomeAPlayer,
            [&] {
            const int err = Save(game, theirs);
            EXPECT_EQ(err, 0) << c.what << ": " << std::strerror(err);
            },
            c.what);
        EXPECT_EQ(Read(file), theirs) << c.what;
    }
}

// A player's file of a group they are in (shared with a family account, say):
// their own save keeps that group.
TEST(OtherAccountsFile, APlayersSaveKeepsAGroupTheyAreIn) {
    if (!IsRoot()) GTEST_SKIP() << "needs root to make a player of two groups";
    constexpr gid_t kShared = 100;
    TempDir dir;
    GiveToPlayer(dir.Path());
    dir.Write("scores.ini", kOldFile);
    const fs::path file = dir.Path() / "scores.ini";
    ASSERT_EQ(chown(file.c_str(), kNobody, kShared), 0);
    fs::permissions(file,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::group_write);
    const std::string text = "Family\r\n";
    const auto becomeOfTwoGroups = [] {
        const gid_t groups[] = {kShared};
        return setgroups(1, groups) == 0 && setgid(kNogroup) == 0 && setuid(kNobody) == 0;
    };
    InChild(
        becomeOfTwoGroups, [&] { EXPECT_EQ(Save(dir.Path(), text), 0); }, "a player of two groups");
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kNobody);
    EXPECT_EQ(st.st_gid, kShared);
    EXPECT_EQ(Read(file), text);
}

// A file the player may write, in a folder they may not (most often reached
// through a link): no new file can be made beside it, so the save writes the
// file where it is. A file they may not write still keeps its content.
TEST(NoRoomBesideTheFile, AWritableFileIsWrittenInPlace) {
    struct Case {
        const char* what;
        bool throughLink;
        bool fileWritable;
    };
    const std::vector<Case> cases{
        {"a link to a writable file", true, true},
        {"a writable file in the folder the save names", false, true},
        {"a link to a read-only file", true, false},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const fs::path game = dir.Path() / "game", locked = dir.Path() / "locked";
        fs::create_directories(game);
        fs::create_directories(locked);
        GiveToPlayer(game);
        // Longer than the new text, so that a stale tail would show.
        const std::string old = kOldFile + "; a comment the player wrote at the end of the file\r\n";
        const fs::path file = locked / "scores.ini";
        std::ofstream(file, std::ios::binary) << old;
        GiveToPlayer(file);
        fs::permissions(file, c.fileWritable ? fs::perms::owner_read | fs::perms::owner_write : fs::perms::owner_read);
        if (c.throughLink) {
            fs::create_symlink(file, game / "scores.ini");
            GiveToPlayer(game / "scores.ini");
        }
        // Nobody but its owner (root, when run as root) may add files here.
        fs::permissions(locked, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
        if (!IsRoot()) fs::permissions(locked, fs::perms::owner_write, fs::perm_options::remove);
        const fs::path folder = c.throughLink ? game : locked;

        const std::string text = "InPlace\r\n";
        InChild(
            BecomeAPlayer,
            [&] {
            const int err = Save(folder, text);
            EXPECT_EQ(err, c.fileWritable ? 0 : EACCES) << c.what << ": " << std::strerror(err);
            // The player reads back what they wrote, or what was there.
            std::string back;
            EXPECT_EQ(ReadPlainFile(
                          (folder / kName).string(), 1 << 20,
                          [&](std::string_view bytes) {
                back += bytes;
                return true;
                          }),
                      ReadEnd::Whole)
                << c.what;
            EXPECT_EQ(back, c.fileWritable ? text : old) << c.what;
            },
            c.what);
        fs::permissions(locked, fs::perms::owner_all);
        EXPECT_EQ(Read(file), c.fileWritable ? text : old) << c.what;
        EXPECT_EQ(fs::is_symlink(game / "scores.ini"), c.throughLink) << c.what;
        EXPECT_EQ(Names(locked), std::vector<std::string>{"scores.ini"}) << c.what;
    }
}

// A writer killed while its file had a write-only mode (the target's own):
// the clean-up cannot read it, yet still tells the dead from the live.
TEST(DeadWritersFiles, AWriteOnlyFileOfADeadWriterGoes) {
    TempDir dir;
    GiveToPlayer(dir.Path());
    dir.Write("scores.ini", kOldFile);
    GiveToPlayer(dir.Path() / "scores.ini");
    const std::vector<std::string> temporary{".scores.ini.saving-dead01", ".scores.ini.saving-alive1"};
    for (const std::string& name : temporary) {
        dir.Write(name, "half a fi");
        GiveToPlayer(dir.Path() / name);
        fs::permissions(dir.Path() / name, fs::perms::owner_write);
    }
    // A live writer holds its file.
    const int held = open((dir.Path() / ".scores.ini.saving-alive1").c_str(), O_WRONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    InChild(
        BecomeAPlayer, [&] { EXPECT_EQ(Save(dir.Path(), "new"), 0); }, "write-only leftovers");
    close(held);
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{".scores.ini.saving-alive1", "scores.ini"}));
}

// On a file system without locks no lock tells a live writer's file from a
// dead one's: a file nobody has written for long goes, a fresh one stays.
TEST(DeadWritersFiles, WithoutLocksOnlyLongUntouchedFilesGo) {
    TempDir dir;
    dir.Write("scores.ini", kOldFile);
    struct Leftover {
        const char* name;
        time_t age;  // seconds; negative: in the future
        bool goes;
    };
    const std::vector<Leftover> leftovers{
        {".scores.ini.saving-days01", 3 * 24 * 3600, true},
        {".scores.ini.saving-hour02", 2 * 3600, true},
        {".scores.ini.saving-fresh1", 0, false},
        {".scores.ini.saving-mins03", 5 * 60, false},
        {".scores.ini.saving-futur4", -3 * 3600, false},
        {".scores.ini.saving-wonly5", 2 * 3600, true},
    };
    for (const Leftover& l : leftovers) {
        dir.Write(l.name, "half a fi");
        SetAge(dir.Path() / l.name, l.age);
    }
    fs::permissions(dir.Path() / ".scores.ini.saving-wonly5", fs::perms::owner_write);
    // Old, but no file of this account's writers, or no plain file: kept.
    dir.Write(".scores.ini.saving-other6", "another account's");
    SetAge(dir.Path() / ".scores.ini.saving-other6", 2 * 3600);
    if (IsRoot()) GiveToPlayer(dir.Path() / ".scores.ini.saving-other6");
    dir.Write("scores.ini.backup", "the player's own");
    SetAge(dir.Path() / "scores.ini.backup", 2 * 3600);

    InChild(
        WithoutFileLocks,
        [&] {
        ASSERT_NE(flock(open(dir.Str().c_str(), O_RDONLY), LOCK_SH | LOCK_NB), 0);
        ASSERT_EQ(errno, ENOLCK);
        EXPECT_EQ(Save(dir.Path(), "NoLocks"), 0);
        EXPECT_EQ(dir.Read(kName), "NoLocks");
        },
        "no locks");
    std::vector<std::string> kept{"scores.ini", "scores.ini.backup"};
    // Without root the other account's file is this account's after all.
    if (IsRoot()) kept.push_back(".scores.ini.saving-other6");
    for (const Leftover& l : leftovers)
        if (!l.goes) kept.push_back(l.name);
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(Names(dir.Path()), kept);
}
