// What the platform's desktop offers besides windows and sound: starting
// another program, the system font, the program's folders, and the end.
#pragma once

#include <string>
#include <vector>

namespace qm {

class Desktop {
  public:
    virtual ~Desktop() = default;

    // Starts a program without waiting; arguments are passed as they are, no shell.
    virtual bool Launch(const std::string& program, const std::vector<std::string>& args) = 0;
    // Pixel height of the system font (0 when it cannot be found).
    virtual int SystemFontPixelHeight() = 0;
    // The folder that holds the program, without a trailing separator; empty
    // when it cannot be found.
    virtual std::string ProgramFolder() = 0;
    // The folder that holds the settings file: the program's own unless the
    // platform says otherwise (a system-wide install the player cannot write to).
    virtual std::string SettingsFolder() { return ProgramFolder(); }
    // Where the settings file is read from while SettingsFolder holds none (a
    // file an earlier copy kept beside the program); empty for nowhere. Saves
    // always go to SettingsFolder.
    virtual std::string SettingsFallbackFolder() { return {}; }
    // Ends the program at once: no window's closing steps run.
    virtual void EndProgram() = 0;
};

}  // namespace qm
