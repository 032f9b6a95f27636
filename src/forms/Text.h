// Small helpers for the game's UTF-8 text.
#pragma once

#include <algorithm>
#include <climits>
#include <cstddef>
#include <string>
#include <string_view>

namespace qm {

inline bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// The game's keys and words in capitals or in small letters: A to Z and a to z
// only, every other byte as it is. Not the C library's toupper and tolower,
// which follow the player's locale: in Turkish the capital of "i" is no single
// byte, so "HighScoreName" would come out "HiGHSCORENAME".
inline std::string AsciiUpper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}
inline std::string AsciiLower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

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

// The longest start of UTF-8 text that has at most `chars` characters.
inline std::string FirstChars(std::string_view utf8, int chars) {
    std::size_t i = 0;
    for (int n = 0; i < utf8.size(); ++i)
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80 && n++ == chars) break;
    return std::string(utf8.substr(0, i));
}

}  // namespace qm
