// The real desktop door: starting other programs, the system font, the
// program's folders, and the end of the program.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "forms/Desktop.h"

namespace qm {

class QtDesktop : public Desktop {
  public:
    bool Launch(const std::string& program, const std::vector<std::string>& args) override;
    int SystemFontPixelHeight() override;
    // The system font's pixel height on a screen of this logical DPI.
    static int FontHeightAtDpi(double dpi);
    std::string ProgramFolder() override;
    // The program's folder while the player may write there (a build folder, a
    // portable copy); for an installed copy, or where the folder is read-only,
    // the player's own data folder, $XDG_DATA_HOME/quillmarsh. Empty when the
    // player has no home to keep it in.
    std::string SettingsFolder() override;
    // The program's folder when SettingsFolder is elsewhere: an installed
    // copy still finds the file an earlier copy kept beside it.
    std::string SettingsFallbackFolder() override;
    // How SettingsFolder asks whether a folder is writable; tests replace it,
    // since as root every folder passes access().
    void SetWritableCheck(std::function<bool(const std::string&)> check) { writable_ = std::move(check); }
    void EndProgram() override;

  private:
    std::function<bool(const std::string&)> writable_;
};

}  // namespace qm
