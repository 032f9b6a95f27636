// Small helpers for the game's UTF-8 text.
#pragma once

#include <algorithm>
#include <climits>
#include <cstddef>
#include <string>
#include <string_view>

namespace qm {

inline bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// The text as one line: every line break becomes a blank.
inline std::string OneLine(std::string text) {
    std::replace_if(text.begin(), text.end(), IsLineEnd, ' ');
    return text;
}

// Characters in UTF-8 text (continuation bytes are not counted): the length
// the player sees. A text beyond INT_MAX characters counts as INT_MAX.
inline int CharCount(std::string_view utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(n);
}

}  // namespace qm
