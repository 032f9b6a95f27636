#include "screens/ReadMe.h"

#include <filesystem>

#include "forms/Desktop.h"

namespace qm {

std::string ReadMePath(Desktop& desktop) {
    std::filesystem::path p = std::filesystem::path(desktop.ProgramFolder()) / kReadMeFileName;
    std::error_code ec;
    std::filesystem::path abs = std::filesystem::absolute(p, ec);
    return (ec ? p : abs).string();
}

void OpenReadMe(Desktop& desktop) {
    const std::string doc = ReadMePath(desktop);
    // Launch looks the program up on the search path and reports whether it
    // started; a missing editor just means trying the next one.
    for (std::string_view editor : kReadMeEditors)
        if (desktop.Launch(std::string(editor), {doc})) return;
}

}  // namespace qm
