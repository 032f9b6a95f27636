#include "files/SafeFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>

namespace qm {

namespace {

// The writer's temporary file: hidden, and named so that no player would
// choose the name for a file of their own ("." + file name + ".saving-" +
// mkstemp's six letters or digits).
constexpr std::string_view kTempMark = ".saving-";
constexpr std::size_t kTempRandomChars = 6;

// Appended piece by piece: GCC 12 warns (-Wrestrict) inside the library's
// own code for a chain of operator+ that starts with a literal.
std::string TempPrefix(std::string_view fileName) {
    std::string prefix;
    prefix.reserve(1 + fileName.size() + kTempMark.size() + kTempRandomChars);
    prefix += '.';
    prefix += fileName;
    prefix += kTempMark;
    return prefix;
}

std::string TempName(std::string_view fileName) { return TempPrefix(fileName).append(kTempRandomChars, 'X'); }

bool IsOurTempName(std::string_view name, std::string_view fileName) {
    const std::string prefix = TempPrefix(fileName);
    if (name.size() != prefix.size() + kTempRandomChars || name.substr(0, prefix.size()) != prefix) return false;
    return std::all_of(name.begin() + prefix.size(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

// A save never waits for a lock longer than a player would notice: another
// account that can read the folder can hold it as long as it likes.
constexpr std::chrono::milliseconds kLockPatience{40};

// Takes the lock `how` (LOCK_SH or LOCK_EX) on fd, retrying for up to
// `patience` while another holds it. 0, or the error that stopped it (at once
// where the file system has no locks).
int LockWithin(int fd, int how, std::chrono::milliseconds patience) {
    const auto until = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (flock(fd, how | LOCK_NB) == 0) return 0;
        const int err = errno;
        if (err == EINTR) continue;
        if (err != EWOULDBLOCK || std::chrono::steady_clock::now() >= until) return err;
        timespec pause{0, 2'000'000};
        nanosleep(&pause, nullptr);
    }
}

// A lock on the folder itself. A writer holds it shared from making its
// temporary file until it has locked that file; the clean-up of dead writers'
// files holds it exclusive, so a live writer's fresh file is never taken for a
// dead one. Where the folder cannot be locked in time, the write goes on
// without: the writer then checks that its file survived until it locked it.
class FolderLock {
  public:
    FolderLock(const std::string& folder, int how, std::chrono::milliseconds patience)
        : fd_(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        held_ = fd_ >= 0 && LockWithin(fd_, how, patience) == 0;
    }
    ~FolderLock() { Release(); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool Held() const { return held_; }
    void Release() {
        if (fd_ >= 0) close(fd_);  // closing lets the lock go
        fd_ = -1;
        held_ = false;
    }

  private:
    int fd_;
    bool held_ = false;
};

// A temporary file nobody has written for this long is a dead writer's even
// where no lock can tell: a live writer holds its file only while it writes
// a small file and syncs it.
constexpr time_t kDeadWriterAge = 60 * 60;

enum class WriterState { Alive, Gone, Unknown };

// Whether a writer holds the file `name` in the folder open as `dir`, which
// must still be the file `st` describes.
WriterState WriterOf(int dir, const char* name, const struct stat& st) {
    int fd = openat(dir, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // A writer's file keeps the target's mode, which may be write-only.
    if (fd < 0 && errno == EACCES) fd = openat(dir, name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return WriterState::Unknown;
    struct stat now;
    WriterState state = WriterState::Unknown;
    if (fstat(fd, &now) == 0 && now.st_dev == st.st_dev && now.st_ino == st.st_ino) {
        const int err = LockWithin(fd, LOCK_EX, std::chrono::milliseconds(0));
        state = err == 0 ? WriterState::Gone : err == EWOULDBLOCK ? WriterState::Alive : WriterState::Unknown;
    }
    close(fd);
    return state;
}

// A writer killed part-way leaves its temporary file behind. Removes those that
// are ours by name, plain files of this user, and held by no live writer:
// untested by a lock only while they are long untouched as well.
void RemoveDeadWritersFiles(const std::string& folder, std::string_view fileName) {
    // Never waits: while another writer is making its file, only files old
    // enough to be no live writer's go, and a later save does the rest.
    FolderLock alone(folder, LOCK_EX, std::chrono::milliseconds(0));
    DIR* d = opendir(folder.c_str());
    if (!d) return;
    const time_t now = time(nullptr);
    while (const dirent* e = readdir(d)) {
        const std::string_view name = e->d_name;
        if (!IsOurTempName(name, fileName)) continue;
        struct stat st;
        if (fstatat(dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != geteuid())
            continue;
        const WriterState writer = WriterOf(dirfd(d), e->d_name, st);
        if (writer == WriterState::Alive) continue;
        const bool old = st.st_mtime <= now && now - st.st_mtime >= kDeadWriterAge;
        if ((writer == WriterState::Gone && alone.Held()) || old) unlinkat(dirfd(d), e->d_name, 0);
    }
    closedir(d);
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a save must replace: where the path's chain of symbolic links ends,
// so that a player's link stays a link, when that is a plain file or nothing
// yet; otherwise (a link to a device, say) the path itself. 0 or an error.
int SaveTarget(const std::string& path, std::string& target) {
    std::string at = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (lstat(at.c_str(), &st) != 0) {
            target = at;
            return 0;
        }
        if (!S_ISLNK(st.st_mode)) {
            target = S_ISREG(st.st_mode) ? at : path;
            return 0;
        }
        std::string to(4096, '\0');
        const ssize_t n = readlink(at.c_str(), to.data(), to.size());
        if (n < 0) return errno;
        if (static_cast<std::size_t>(n) == to.size()) return ENAMETOOLONG;
        to.resize(static_cast<std::size_t>(n));
        at = to.front() == '/' ? to : FolderOf(at) + "/" + to;
    }
    return ELOOP;
}

// Writes `text` over the plain file `target` itself, for where no new file
// can be made beside it; 0 or the error that stopped it. A failure part-way
// leaves the file partly written, and is reported like any other.
int WriteInPlace(const std::string& target, std::string_view text) {
    const int fd = open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat st;
    int err = fstat(fd, &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : EINVAL;
    // Two copies writing in place at once would mix their lines.
    if (!err) LockWithin(fd, LOCK_EX, kLockPatience);
    std::size_t done = 0;
    while (!err && done < text.size()) {
        const ssize_t n = pwrite(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno != EINTR) err = errno;
        if (n == 0) err = EIO;  // a file that takes nothing would hold the save for ever
        if (n > 0) done += static_cast<std::size_t>(n);
    }
    if (!err && ftruncate(fd, static_cast<off_t>(text.size())) != 0) err = errno;
    if (!err && fsync(fd) != 0) err = errno;
    if (close(fd) != 0 && !err && errno != EINTR) err = errno;
    return err;
}

}  // namespace

int MakeFolders(const std::string& folder) {
    struct stat st;
    if (stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (!part.empty() && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return errno;
        if (slash == std::string::npos) break;
    }
    return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

int ReplaceFile(const std::string& path, std::string_view text) {
    std::string target;
    if (int err = SaveTarget(path, target)) return err;
    const std::string folder = FolderOf(target);
    const std::string fileName = target.substr(target.rfind('/') + 1);
    // A file the player may not write keeps its content: the rename below could
    // replace it even so, since that needs only the folder. No write permission
    // at all means read-only to root as well.
    struct stat old;
    const bool exists = stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    if (exists && (old.st_mode & 0222) == 0) return EACCES;
    if (exists && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return errno;
    // Write a temporary file beside the old one and rename it over: a failure or
    // a crash part-way never leaves a half-written file or loses the old content.
    int fd = -1;
    std::string tmp;
    for (int attempt = 0; fd < 0; ++attempt) {
        tmp = folder + "/" + TempName(fileName);
        FolderLock making(folder, LOCK_SH, kLockPatience);
        fd = mkstemp(tmp.data());
        if (fd < 0) {
            const int err = errno;
            // A file the player may write in a folder they may not (reached
            // through a link): there is no room beside it, so it is written
            // where it is.
            if (exists && (err == EACCES || err == EPERM)) return WriteInPlace(target, text);
            return err;
        }
        // Held until the rename: a temporary file nobody holds is a dead writer's.
        flock(fd, LOCK_EX);
        // Without the folder's lock a clean-up may have taken the file before
        // it was locked; then it is made again.
        struct stat st;
        if (fstat(fd, &st) == 0 && st.st_nlink == 0) {
            close(fd);
            fd = -1;
            if (attempt == 2) return ENOENT;
        }
    }
    if (exists) {
        // The new file keeps the old one's owner and group where this saver may
        // set them: a run as root must not take the file from its player. A
        // saver who may set only the group sets that; one who may set neither
        // goes on.
        if (fchown(fd, old.st_uid, old.st_gid) != 0 && fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {}
    }
    // And the old one's permissions.
    fchmod(fd, exists ? (old.st_mode & 07777) : 0644);
    int err = 0;
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (!err && fsync(fd) != 0) err = errno;
    if (!err && rename(tmp.c_str(), target.c_str()) != 0) err = errno;
    if (err) unlink(tmp.c_str());
    close(fd);  // the data is on disk already; fsync reported any write-back error
    if (err) return err;
    RemoveDeadWritersFiles(folder, fileName);
    // Make the rename itself durable.
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return 0;
}

ReadEnd ReadPlainFile(const std::string& path, std::size_t limit, const std::function<bool(std::string_view)>& take) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        struct stat st;
        return lstat(path.c_str(), &st) != 0 && errno == ENOENT ? ReadEnd::Absent : ReadEnd::NotRead;
    }
    // Only a plain file: a folder or a device is no file.
    ReadEnd end = ReadEnd::NotRead;
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        end = ReadEnd::Cut;
        std::string buffer(std::size_t{64} << 10, '\0');
        // Any read error ends the reading, as does the bound. Once at the
        // bound, one byte more tells a file that ends there from a longer one.
        for (std::size_t total = 0;;) {
            const std::size_t room = total < limit ? std::min(buffer.size(), limit - total) : 1;
            const ssize_t n = read(fd, buffer.data(), room);
            if (n < 0 && errno == EINTR) continue;
            if (n == 0) end = ReadEnd::Whole;
            if (n <= 0 || total >= limit) break;
            total += static_cast<std::size_t>(n);
            if (!take(std::string_view(buffer.data(), static_cast<std::size_t>(n)))) break;
        }
    }
    close(fd);
    return end;
}

}  // namespace qm
