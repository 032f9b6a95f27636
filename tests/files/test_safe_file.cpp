// Replacing a file survives what a desktop can do to it: a writer killed
// mid-write, two writers at once, a held lock, links, odd things in the file's
// place; the player's own files beside it are never touched.
#include "files/SafeFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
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
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/SavedFiles.h"
#include "support/TempDir.h"

using namespace qm;
namespace fs = std::filesystem;

namespace {

const std::string kName = "scores.ini";
const std::string kOld = "the old content\r\nof two lines\r\n";

// Replaces the file kName in the folder; 0 or the error.
int Save(const fs::path& folder, const std::string& text) { return ReplaceFile((folder / kName).string(), text); }

// The whole file as ReadPlainFile gives it, and how the reading ended.
struct Read {
    ReadEnd end;
    std::string bytes;
    int pieces = 0;
};
Read ReadUpTo(const fs::path& file, std::size_t limit) {
    Read r{ReadEnd::Absent, {}};
    r.end = ReadPlainFile(file.string(), limit, [&](std::string_view bytes) {
        r.bytes += bytes;
        ++r.pieces;
        return true;
    });
    return r;
}

}  // namespace

TEST(ReplaceFile, ANewFileIsReadableAndAnOldOneKeepsItsPermissions) {
    TempDir dir;
    ASSERT_EQ(Save(dir.Path(), "first"), 0);
    const fs::path file = dir.Path() / kName;
    const auto rw = fs::perms::owner_read | fs::perms::owner_write;
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, rw | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(file, rw);
    EXPECT_EQ(Save(dir.Path(), "second"), 0);
    EXPECT_EQ(dir.Read(kName), "second");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, rw) << "a private file stays private";
    // Nothing but the file is left in the folder.
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{kName});
}

// A player's own files beside the file are never touched, whatever their
// names; only a dead writer's temporary file goes.
TEST(ReplaceFile, APlayersCopiesBesideTheFileSurviveTheSave) {
    TempDir dir;
    const std::vector<std::pair<std::string, std::string>> theirs{
        {"scores.ini.backup", "my backup"},  {"scores.ini.before", "before the hunt"},
        {"scores.ini.old123", "an old one"}, {"scores.ini.ABCDEF", "six capitals"},
        {".scores.ini.backup", "hidden"},    {".scores.ini.saving-copy", "seven after the mark"},
        {"scores.ini~", "an editor's"},      {"notes.txt", "notes"},
    };
    for (const auto& [name, text] : theirs) dir.Write(name, text);
    for (int save = 0; save < 2; ++save) EXPECT_EQ(Save(dir.Path(), "Saved"), 0);
    for (const auto& [name, text] : theirs) EXPECT_EQ(dir.Read(name), text) << name;
    EXPECT_EQ(dir.Read(kName), "Saved");
}

// A save that cannot be made reports why and leaves the old content, and
// nothing beside it. A file without any write permission is read-only to root
// as well.
TEST(ReplaceFile, AFailedSaveKeepsTheOldContentAndLeavesNothing) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& folder)> make;
        int err;
    };
    const std::vector<Case> cases{
        {"a read-only file",
         [](const fs::path& f) {
        std::ofstream(f / kName, std::ios::binary) << kOld;
        fs::permissions(f / kName, fs::perms::owner_read | fs::perms::group_read);
         },
         EACCES},
        {"a folder in the file's place", [](const fs::path& f) { fs::create_directories(f / kName / "inside"); },
         EISDIR},
        {"no folder", [](const fs::path& f) { fs::remove(f); }, ENOENT},
        };
    for (const Case& c : cases) {
        TempDir dir;
        const fs::path folder = dir.Path() / "folder";
        fs::create_directories(folder);
        c.make(folder);
        const auto before = fs::exists(folder) ? Names(folder) : std::vector<std::string>{};
        EXPECT_EQ(Save(folder, "new"), c.err) << c.what;
        EXPECT_EQ(fs::exists(folder) ? Names(folder) : std::vector<std::string>{}, before) << c.what;
        if (fs::is_regular_file(folder / kName)) {
            EXPECT_EQ(ReadUpTo(folder / kName, 1 << 20).bytes, kOld) << c.what;
            EXPECT_EQ(fs::status(folder / kName).permissions() & fs::perms::all,
                      fs::perms::owner_read | fs::perms::group_read)
                << c.what;
        }
    }
}

TEST(MakeFolders, MakesMissingParentsAndReportsAFileInTheWay) {
    TempDir dir;
    const fs::path deep = dir.Path() / "a" / "b" / "c";
    EXPECT_EQ(MakeFolders(deep.string()), 0);
    EXPECT_TRUE(fs::is_directory(deep));
    EXPECT_EQ(MakeFolders(deep.string()), 0) << "an existing folder is no error";
    dir.Write("plain", "a file");
    EXPECT_EQ(MakeFolders((dir.Path() / "plain").string()), ENOTDIR);
    EXPECT_EQ(MakeFolders((dir.Path() / "plain" / "under").string()), ENOTDIR);
    EXPECT_EQ(dir.Read("plain"), "a file");
}

// A writer killed at any moment leaves the old file or the new one, whole.
TEST(KilledWriter, TheFileIsAlwaysTheOldOrTheNewContent) {
    TempDir dir;
    const std::string textA = " \r\nAlpha=111\r\nTree=True\r\n";
    const std::string textB = " \r\nBravo, the second=22222\r\nShotgun=True\r\n";
    ASSERT_EQ(Save(dir.Path(), textA), 0);

    std::mt19937 start(7);
    std::size_t mostLeftovers = 0;
    for (int round = 0; round < 150; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (bool flip = false;; flip = !flip) Save(dir.Path(), flip ? textB : textA);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 8000)(start)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        const std::string now = dir.Read(kName);
        ASSERT_TRUE(now == textA || now == textB) << "round " << round << ": " << now.size() << " bytes\n" << now;
        mostLeftovers = std::max(mostLeftovers, Leftovers(dir.Path(), kName).size());
        if (round % 10 == 9) {
            // The next finished write removes what the killed writers left.
            ASSERT_EQ(Save(dir.Path(), round % 20 == 9 ? textA : textB), 0);
            ASSERT_EQ(Leftovers(dir.Path(), kName), std::vector<std::string>{}) << "round " << round;
        }
    }
    EXPECT_EQ(Save(dir.Path(), textB), 0);
    EXPECT_EQ(dir.Read(kName), textB);
    EXPECT_TRUE(Leftovers(dir.Path(), kName).empty());
    std::cout << "[killed writer] at most " << mostLeftovers << " temporary file(s) left between writes\n";
}

TEST(KilledWriter, ADeadWritersTemporaryFileIsRemovedByTheNextWrite) {
    TempDir dir;
    dir.Write(".scores.ini.saving-dead01", "half a fi");
    dir.Write(".scores.ini.saving-Dead02", "");
    // Not ours, or not a dead writer's: kept.
    dir.Write("scores.ini.bak", "backup");
    dir.Write("scores.ini.abcdef", "the player's, six letters");
    dir.Write(".scores.ini.saving-abc12", "five letters");
    dir.Write(".scores.ini.saving-abc-12", "not from mkstemp");
    dir.Write(".other.ini.saving-abcdef", "another program");
    fs::create_directory(dir.Path() / ".scores.ini.saving-folder");
    dir.Write("target", "a symlink's target");
    fs::create_symlink(dir.Path() / "target", dir.Path() / ".scores.ini.saving-link01");
    dir.Write(".scores.ini.saving-alive1", "a writer at work");
    const int held = open((dir.Path() / ".scores.ini.saving-alive1").c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);

    EXPECT_EQ(Save(dir.Path(), "new"), 0);
    close(held);

    EXPECT_EQ(
        Names(dir.Path()),
        (std::vector<std::string>{".other.ini.saving-abcdef", ".scores.ini.saving-abc-12", ".scores.ini.saving-abc12",
                                  ".scores.ini.saving-alive1", ".scores.ini.saving-folder", ".scores.ini.saving-link01",
                                  "scores.ini", "scores.ini.abcdef", "scores.ini.bak", "target"}));
    EXPECT_EQ(dir.Read("target"), "a symlink's target");
}

// While another process holds the folder's lock, a save still goes through at
// once; only the clean-up of a dead writer's file waits for a later save.
TEST(HeldFolderLock, ASaveGoesThroughAtOnce) {
    TempDir dir;
    dir.Write(kName, kOld);
    dir.Write(".scores.ini.saving-dead01", "half a fi");
    // Held far longer than the bound below, so a save that waits for it fails.
    FolderLockHolder other(dir.Path(), 6);
    ASSERT_TRUE(other.Holding());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Save(dir.Path(), "new"), 0);
    // Generous for a loaded machine; the save itself waits tens of milliseconds.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(dir.Read(kName), "new");
    EXPECT_EQ(Leftovers(dir.Path(), kName), std::vector<std::string>{".scores.ini.saving-dead01"});
    other.Let();
    EXPECT_EQ(Save(dir.Path(), "later"), 0);
    EXPECT_TRUE(Leftovers(dir.Path(), kName).empty()) << "the next save cleans up";
}

// A file kept as a link elsewhere (a dotfiles folder): the save writes through
// the link, which stays a link.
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
        {"an absolute link", dots / kName, [&] { fs::create_symlink(dots / kName, game / kName); }},
        {"a relative link", dots / kName, [&] { fs::create_symlink("../dotfiles/" + kName, game / kName); }},
        {"a link to a link, under another name", dots / "deeper" / "hunt.ini",
         [&] {
        fs::create_symlink("deeper/hunt.ini", dots / kName);
        fs::create_symlink(dots / kName, game / kName);
         }},
        };
    for (const Case& c : cases) {
        for (const fs::path& p : {game / kName, dots / kName, dots / "deeper" / "hunt.ini"}) fs::remove(p);
        c.make();
        for (bool targetExists : {false, true}) {
            if (targetExists) std::ofstream(c.target, std::ios::binary) << kOld;
            const std::string text = targetExists ? "Second" : "First";
            EXPECT_EQ(Save(game, text), 0) << c.what;
            EXPECT_TRUE(fs::is_symlink(game / kName)) << c.what << ": the link was replaced";
            std::ifstream in(c.target, std::ios::binary);
            const std::string now{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            EXPECT_EQ(now, text) << c.what << (targetExists ? "" : ", target made by the save");
            const Read back = ReadUpTo(game / kName, 1 << 20);
            EXPECT_EQ(back.end, ReadEnd::Whole) << c.what;
            EXPECT_EQ(back.bytes, text) << c.what;
            EXPECT_TRUE(Leftovers(game, kName).empty() && Leftovers(dots, kName).empty()) << c.what;
        }
    }
    // A link to something that is no file is never written through: the save
    // replaces the link with the file, and the device stays as it is.
    fs::remove(game / kName);
    fs::create_symlink("/dev/null", game / kName);
    EXPECT_EQ(Save(game, "plain"), 0);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(game / kName)));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    // A loop of links is reported, and nothing is written.
    fs::remove(game / kName);
    fs::create_symlink(kName, game / kName);
    EXPECT_EQ(Save(game, "plain"), ELOOP);
    EXPECT_TRUE(fs::is_symlink(game / kName));
    EXPECT_TRUE(Leftovers(game, kName).empty());
}

// Two copies saving at once: neither save is ever lost, and neither copy's
// clean-up takes the other's fresh temporary file for a dead writer's.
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
    const std::string a = "Alpha\r\n", b = "Bravo\r\n";
    constexpr int kSaves = 3000;
    std::atomic<int> lost{0};
    auto writer = [&](const std::string& text) {
        for (int i = 0; i < kSaves; ++i) lost += Save(folder, text) != 0 ? 1 : 0;
    };
    std::thread first(writer, std::cref(a)), second(writer, std::cref(b));
    first.join();
    second.join();
    EXPECT_EQ(lost.load(), 0) << "saves lost in " << 2 * kSaves;
    const std::string now = [&] {
        std::ifstream in(folder / kName, std::ios::binary);
        return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }();
    EXPECT_TRUE(now == a || now == b);
    EXPECT_TRUE(Leftovers(folder, kName).empty());
    if (folder != dir.Path()) fs::remove_all(folder, ec);
}

// The moment the race above needs, held open: a writer that has made its
// temporary file but not yet locked it holds the folder, and a save that
// finishes meanwhile leaves that file alone.
TEST(ConcurrentWriters, AFreshTemporaryFileOfALiveWriterIsKept) {
    TempDir dir;
    ASSERT_EQ(Save(dir.Path(), "first"), 0);
    dir.Write(".scores.ini.saving-fresh1", "");
    const int folderFd = open(dir.Path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(folderFd, 0);
    ASSERT_EQ(flock(folderFd, LOCK_SH), 0);
    std::atomic<int> saved{-1};
    std::thread other([&] { saved = Save(dir.Path(), "other"); });
    // The other save finishes meanwhile; its clean-up passes the busy folder by.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(fs::exists(dir.Path() / ".scores.ini.saving-fresh1"));
    const int fresh = open((dir.Path() / ".scores.ini.saving-fresh1").c_str(), O_RDONLY);
    EXPECT_GE(fresh, 0);
    if (fresh >= 0) {
        EXPECT_EQ(flock(fresh, LOCK_EX), 0);
    }
    close(folderFd);
    other.join();
    EXPECT_EQ(saved.load(), 0);
    EXPECT_TRUE(fs::exists(dir.Path() / ".scores.ini.saving-fresh1")) << "a live writer's file was removed";
    if (fresh >= 0) close(fresh);
    // Once its writer is gone, the next save removes it.
    EXPECT_EQ(Save(dir.Path(), "third"), 0);
    EXPECT_FALSE(fs::exists(dir.Path() / ".scores.ini.saving-fresh1"));
}

// Something other than a plain file in the file's place: reading neither
// hangs nor fills memory, and hands over nothing or the bounded start.
TEST(OddPlaces, ReadingStopsSilently) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        ReadEnd end;
    };
    constexpr std::size_t kLimit = std::size_t{16} << 20;
    const std::vector<Case> cases{
        {"nothing", [](const fs::path&) {}, ReadEnd::Absent},
        {"a dangling link", [](const fs::path& f) { fs::create_symlink("elsewhere.ini", f); }, ReadEnd::NotRead},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }, ReadEnd::NotRead},
        {"a named pipe nobody writes", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0644), 0); },
         ReadEnd::NotRead},
        {"a link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, ReadEnd::NotRead},
        {"a link to /dev/urandom", [](const fs::path& f) { fs::create_symlink("/dev/urandom", f); }, ReadEnd::NotRead},
        {"a 2 GB file",
         [](const fs::path& f) {
        std::ofstream(f) << "SHOWTREE=True\n";
        fs::resize_file(f, std::uintmax_t{2} << 30);
         },
         ReadEnd::Cut},
        };
    for (const Case& c : cases) {
        TempDir dir;
        c.make(dir.Path() / kName);
        const Read r = ReadUpTo(dir.Path() / kName, kLimit);
        EXPECT_EQ(r.end, c.end) << c.what;
        if (c.end == ReadEnd::Cut) {
            EXPECT_EQ(r.bytes.size(), kLimit) << c.what;
            EXPECT_EQ(r.bytes.substr(0, 14), "SHOWTREE=True\n") << c.what;
        } else {
            EXPECT_EQ(r.pieces, 0) << c.what;
        }
    }
}

// The bound: a file that ends at it reads whole, one byte more is cut there;
// a reader that asks to stop stops the reading.
TEST(OddPlaces, TheBoundTellsAWholeFileFromALongerOne) {
    constexpr std::size_t kLimit = 100000;
    struct Case {
        const char* what;
        std::size_t size;
        ReadEnd end;
        std::size_t read;
    };
    const std::vector<Case> cases{
        {"an empty file", 0, ReadEnd::Whole, 0},
        {"a small file", 10, ReadEnd::Whole, 10},
        {"a file of the bound", kLimit, ReadEnd::Whole, kLimit},
        {"a byte past the bound", kLimit + 1, ReadEnd::Cut, kLimit},
        {"far past it", 10 * kLimit, ReadEnd::Cut, kLimit},
    };
    for (const Case& c : cases) {
        TempDir dir;
        dir.Write(kName, std::string(c.size, 'x'));
        const Read r = ReadUpTo(dir.Path() / kName, kLimit);
        EXPECT_EQ(r.end, c.end) << c.what;
        EXPECT_EQ(r.bytes, std::string(c.read, 'x')) << c.what;
    }
    TempDir dir;
    dir.Write(kName, std::string(kLimit, 'x'));
    int pieces = 0;
    EXPECT_EQ(ReadPlainFile(
                  (dir.Path() / kName).string(), 10 * kLimit,
                  [&](std::string_view) {
        ++pieces;
        return false;
                  }),
              ReadEnd::Cut);
    EXPECT_EQ(pieces, 1);
}
