// Models of the controls that hold something the player types or picks.
#pragma once

#include <string>

#include "forms/Text.h"

namespace qm {

// One option of a group: picking one clears the others (the form does that).
struct OptionButton {
    std::string caption;
    bool value = false;
    int left = 0, top = 0, width = 0, height = 0;  // twips
};

// A one-line text box. The selection counts characters, not bytes.
struct TextBox {
    std::string text;
    int selStart = 0;
    int selLength = 0;
    int maxLength = 0;  // characters the player may type; 0 for no limit
};

}  // namespace qm
