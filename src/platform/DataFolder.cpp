/*
 * Finds the running program's folder and whether it is an installed copy, and applies the XDG
 * rules for the player's data folder. The three-argument PlayerDataHome applies those rules to
 * plain arguments. The no-argument form feeds it this process's environment and asks the password
 * database only when $HOME is not absolute.
 */
#include "platform/DataFolder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace qm {

namespace {

bool IsAbsolute(const char* path) { return path && path[0] == '/'; }

std::string AccountHome() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it knows no limit, and 16384 bytes is used then.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir) return {};
    return found->pw_dir;
}

}  // namespace

std::string RunningProgramFolder() {
    std::string path(4096, '\0');
    for (;;) {
        const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
        if (n < 0) return {};
        // A result that fills the whole buffer may be cut short, so the buffer doubles and the
        // link is read again.
        if (static_cast<std::size_t>(n) < path.size()) {
            path.resize(static_cast<std::size_t>(n));
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    // A program in the root folder gives "/", not an empty string.
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool IsInstalledCopy(const std::string& programFolder) {
    struct stat st;
    return stat((programFolder + "/" + kInstalledMarkName).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string PlayerDataHome(const char* xdgDataHome, const char* home, const std::string& accountHome) {
    if (IsAbsolute(xdgDataHome)) return xdgDataHome;
    std::string base = IsAbsolute(home) ? std::string(home) : accountHome;
    if (base.empty() || base[0] != '/') return {};
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    // With trailing slashes trimmed, "/home/p/" gives "/home/p/.local/share" and a home of "/"
    // gives "/.local/share", not a doubled slash.
    return (base == "/" ? "" : base) + "/.local/share";
}

std::string PlayerDataHome() {
    const char* home = std::getenv("HOME");
    return PlayerDataHome(std::getenv("XDG_DATA_HOME"), home, IsAbsolute(home) ? std::string() : AccountHome());
}

}  // namespace qm
