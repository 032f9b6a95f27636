#include "screens/ReadMe.h"

#include <filesystem>

#include "forms/Shell.h"

namespace qm {

std::string ReadMePath(Shell& shell) {
    std::filesystem::path p = std::filesystem::path(shell.ProgramFolder()) / kReadMeFileName;
    std::error_code ec;
    std::filesystem::path abs = std::filesystem::absolute(p, ec);
    return (ec ? p : abs).string();
}

void OpenReadMe(Shell& shell) {
    const std::string doc = ReadMePath(shell);
    // Launch looks the program up on the search path and reports whether it
    // started; a missing editor just means trying the next one.
    for (std::string_view editor : kReadMeEditors)
        if (shell.Launch(std::string(editor), {doc})) return;
}

}  // namespace qm
