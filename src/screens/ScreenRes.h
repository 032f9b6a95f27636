// The display check of the start-up screen: small or large system fonts.
#pragma once

#include <string>

namespace qm {

class Shell;

// "VGA" for small system fonts, or when the font cannot be measured; "8514" for
// large ones (a system font taller than 16 pixels).
std::string FontClass(Shell& shell);

}  // namespace qm
