// The platform's windows: showing and closing them, message boxes, and the
// screen they are placed on. QtShell is the real one; tests use a fake that
// records calls and lets virtual time run behind modal windows.
#pragma once

#include <string>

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

class WindowHost {
  public:
    virtual ~WindowHost() = default;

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
    // The screen windows are placed on; every window centres itself on it.
    virtual ScreenMetrics Screen() = 0;
};

}  // namespace qm
