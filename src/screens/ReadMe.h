// Help > Read Me: the read-me document beside the program, in a text editor.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace qm {

class Desktop;

constexpr const char* kReadMeFileName = "Readme.doc";

// Tried in this order; the first that starts wins. The desktop's own opener
// comes last, since it may pick a word processor for a ".doc" file.
inline constexpr std::array<std::string_view, 9> kReadMeEditors{
    "gnome-text-editor", "gedit", "kate", "mousepad", "xed", "pluma", "leafpad", "featherpad", "xdg-open"};

// The document's full path, so the editor finds it whatever the current folder.
std::string ReadMePath(Desktop& desktop);

// Starts an editor on the document without waiting for it. Failures are
// ignored: no message, and the game goes on.
void OpenReadMe(Desktop& desktop);

}  // namespace qm
