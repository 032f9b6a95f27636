#include "platform/QtDesktop.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/DataFolder.h"
#include "platform/PlatformDefaults.h"

namespace qm {

bool QtDesktop::Launch(const std::string& program, const std::vector<std::string>& args) {
    // The arguments' own bytes: a read-me in a folder whose name is not UTF-8
    // is still the one the editor opens.
    std::vector<std::string> argStore{program};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<std::string> envStore = PlayerEnvironment();
    auto pointers = [](std::vector<std::string>& from) {
        std::vector<char*> out;
        for (std::string& s : from) out.push_back(s.data());
        out.push_back(nullptr);
        return out;
    };
    std::vector<char*> argv = pointers(argStore), envp = pointers(envStore);
    // A session of its own, and the signals as a fresh program has them.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, program.c_str(), nullptr, &attr, argv.data(), envp.data());
    posix_spawnattr_destroy(&attr);
    if (failed) return false;
    // Reaped when it ends, without holding the game up.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

int QtDesktop::FontHeightAtDpi(double dpi) {
    // The classic system font is 16 pixels at 96 DPI; a desktop whose text is
    // scaled up has a higher logical DPI and so a taller system font.
    return dpi > 0 ? static_cast<int>(std::lround(16.0 * dpi / 96.0)) : 0;
}

int QtDesktop::SystemFontPixelHeight() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? FontHeightAtDpi(s->logicalDotsPerInchY()) : 0;
}

// The kernel's own bytes: a folder whose name is not UTF-8 is still this one.
std::string QtDesktop::ProgramFolder() { return RunningProgramFolder(); }

std::string QtDesktop::SettingsFolder() {
    const std::string program = ProgramFolder();
    // Never the current folder: a program whose folder cannot be found keeps
    // its settings in the data folder.
    if (!program.empty() && !IsInstalledCopy(program) &&
        (writable_ ? writable_(program) : access(program.c_str(), W_OK) == 0))
        return program;
    // Made by the writer when first needed, which reports a folder it cannot make.
    const std::string data = PlayerDataHome();
    return data.empty() ? data : data + "/quillmarsh";
}

std::string QtDesktop::SettingsFallbackFolder() {
    const std::string program = ProgramFolder();
    return program == SettingsFolder() ? std::string() : program;
}

void QtDesktop::EndProgram() {
    // At once: no window's closing steps, nothing else written.
    std::fflush(nullptr);
    std::_Exit(0);
}

}  // namespace qm
