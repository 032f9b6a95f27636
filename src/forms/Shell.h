// The core's one door to the platform. QtShell is the real one; tests use a
// FakeShell that records calls and lets virtual time run behind modal windows.
#pragma once

#include <string>
#include <vector>

#include "forms/Twips.h"

namespace qm {

class Form;

enum class MsgIcon { None, Information, Warning, Critical };
enum class MsgButtons { Ok, OkCancel };
enum class MsgResult { Ok, Cancel };

struct ScreenMetrics {
    int widthTwips = 15360;   // 1024 pixels
    int heightTwips = 11520;  // 768 pixels
    int twipsPerPixelX = kTwipsPerPixel;
    int twipsPerPixelY = kTwipsPerPixel;
};

class Shell {
  public:
    virtual ~Shell() = default;

    // Modal message box; returns the button pressed (closing it counts as Cancel
    // when there is one, else as OK).
    virtual MsgResult MessageBox(const std::string& text, const std::string& title, MsgIcon icon,
                                 MsgButtons buttons) = 0;
    // Shows a loaded window and returns at once.
    virtual void ShowWindow(Form& form) = 0;
    // Shows a loaded window modally; returns when it has closed.
    virtual void ShowModal(Form& form) = 0;
    // Takes a window off the screen (modal or not).
    virtual void CloseWindow(Form& form) = 0;
    // Hides a window without closing it.
    virtual void HideWindow(Form& form) = 0;
    // Plays a sound by file name, asynchronously; failures are silent.
    virtual void PlaySound(const std::string& fileName) = 0;
    // Starts a program without waiting; arguments are passed as they are, no shell.
    virtual bool Launch(const std::string& program, const std::vector<std::string>& args) = 0;
    virtual ScreenMetrics Screen() = 0;
    // Pixel height of the system font (0 when it cannot be found).
    virtual int SystemFontPixelHeight() = 0;
    // The folder that holds the program, without a trailing separator.
    virtual std::string ProgramFolder() = 0;
    // The folder that holds the settings file: the program's own unless the
    // platform says otherwise (a system-wide install the player cannot write to).
    virtual std::string SettingsFolder() { return ProgramFolder(); }
    // Ends the program at once: no window's closing steps run.
    virtual void EndProgram() = 0;
};

}  // namespace qm
