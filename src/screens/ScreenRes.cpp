#include "screens/ScreenRes.h"

#include "forms/Desktop.h"

namespace qm {

std::string FontClass(Desktop& desktop) {
    // The small-fonts system font is 16 pixels high. A height of 0 means the
    // platform could not tell, which is no reason to warn the player.
    return desktop.SystemFontPixelHeight() > 16 ? "8514" : "VGA";
}

}  // namespace qm
