// Models of the controls that hold something the player types or picks.
#pragma once

#include <string>

namespace qm {

// One option of a group: picking one clears the others (the form does that).
struct OptionButton {
    std::string caption;
    bool value = false;
};

// A one-line text box. The selection counts characters, not bytes.
struct TextBox {
    std::string text;
    int selStart = 0;
    int selLength = 0;
};

// Characters in UTF-8 text: the length the player sees in a text box.
inline int CharCount(const std::string& utf8) {
    int n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace qm
