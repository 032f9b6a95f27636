// What a save leaves in its folder, and another process holding the folder's
// lock, for the tests of saving files safely.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace qm {

// The names in the folder, sorted.
inline std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(folder)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// Files beside `fileName` that carry its name: a writer's leftovers.
inline std::vector<std::string> Leftovers(const std::filesystem::path& folder, const std::string& fileName) {
    std::vector<std::string> out;
    for (const std::string& name : Names(folder))
        if (name != fileName && name.find(fileName) != std::string::npos) out.push_back(name);
    return out;
}

// Another process holding the folder's lock exclusively (any account that can
// read the folder can take it), for `seconds` at most.
class FolderLockHolder {
  public:
    FolderLockHolder(const std::filesystem::path& folder, int seconds) {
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

}  // namespace qm
