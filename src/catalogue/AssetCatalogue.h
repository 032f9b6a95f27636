// What the asset generator makes besides the pictures of the picture table,
// and how the platform finds it in the embedded resources: the first window's
// pictures stored unpacked and the sounds (the start-up screen's lettering is
// catalogue/LetteringTable.h).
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

// The five sounds, looked up by file name alone (":/sounds/<file name>").
inline constexpr std::array<std::string_view, 5> kSounds{"shotgun2.wav", "click.wav", "Pump Reload.wav", "cashreg.wav",
                                                         "siren.wav"};

}  // namespace qm
