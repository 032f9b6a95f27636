// What the asset generator makes besides the pictures of the picture table,
// and how the platform finds it in the embedded resources: the first window's
// pictures stored unpacked, the start-up screen's lettering and the sounds.
// The generator writes by this catalogue and the platform reads by it; no form
// needs it, so it lives here rather than beside the picture sizes.
#pragma once

#include <array>
#include <string_view>

namespace qm {

// The pictures the first window shows are also stored unpacked, beside their
// PNG files (":/pictures/<name>.pixels"), so that the first window paints
// without inflating a picture or starting an image reader. The layout: the
// four bytes "QMPX", then the width, the height and the number of the Qt image
// format as little-endian 32-bit words, then the rows, four bytes a pixel.
inline constexpr std::array<std::string_view, 3> kUnpackedPictures{"Picture1", "iconSplash", "iconSplash16"};
inline constexpr std::string_view kUnpackedMagic{"QMPX"};
inline constexpr int kUnpackedHeaderBytes = 16;

// The start-up screen's two title lines in their display faces, also kept as
// lettering: a picture of each line as the window's label draws it, made when
// the game is built, so that the first window can paint without opening those
// faces. ":/lettering/<name>.pixels" holds the picture (unpacked, as above) and
// ":/lettering/<name>.record" what decided its pixels; the window shows the
// picture only while the line drawn afresh would look the same.
struct LetteringInfo {
    std::string_view name;
    std::string_view text;  // as the window shows it
    std::string_view face;  // as the window names it
    double points;
    bool bold;
};

inline constexpr std::array<LetteringInfo, 2> kLetterings{{
    {"letterTallowbeck", "Tallowbeck Software", "Times New Roman", 14.25, true},
    {"letterQuillmarsh", "Quillmarsh", "Haettenschweiler", 21.75, false},
}};

// The lettering of that name, or nullptr.
constexpr const LetteringInfo* FindLettering(std::string_view name) {
    for (const auto& l : kLetterings)
        if (l.name == name) return &l;
    return nullptr;
}

// The five sounds, looked up by file name alone (":/sounds/<file name>").
inline constexpr std::array<std::string_view, 5> kSounds{"shotgun2.wav", "click.wav", "Pump Reload.wav", "cashreg.wav",
                                                         "siren.wav"};

}  // namespace qm
