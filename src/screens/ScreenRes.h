// The display check of the start-up screen: small or large system fonts.
#pragma once

#include <string>

namespace qm {

class Desktop;

// "VGA" for small system fonts, or when the font cannot be measured; "8514" for
// large ones (a system font taller than 16 pixels).
std::string FontClass(Desktop& desktop);

}  // namespace qm
