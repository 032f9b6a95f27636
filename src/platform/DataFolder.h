// Where this copy of the game keeps the player's settings file, worked out
// from the environment as the bytes it holds: a folder name need not be UTF-8.
#pragma once

#include <string>

namespace qm {

// Installed copies carry this file beside the program (the install rules put
// it there); their folder is never written, whoever runs the game.
constexpr const char* kInstalledMarkName = "quillmarsh.installed";

// The folder of the running program, from the kernel's own link to it; empty
// when the kernel gives none (no /proc).
std::string RunningProgramFolder();

// True when the program's folder holds the installed copy's mark.
bool IsInstalledCopy(const std::string& programFolder);

// The player's data folder by the XDG base-directory rules: $XDG_DATA_HOME
// when it is absolute (a relative one is ignored), else ~/.local/share, the
// home from $HOME or, without one, from the password database. Empty when
// there is no home at all. Null arguments stand for unset variables.
std::string PlayerDataHome(const char* xdgDataHome, const char* home, const std::string& accountHome);
// The same from this process's environment and account.
std::string PlayerDataHome();

}  // namespace qm
