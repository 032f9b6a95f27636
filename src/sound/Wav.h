// Reads the game's own sounds: WAV files of 16-bit mono PCM, as the asset
// generator writes them. Toolkit-free, and without a sound library: where a
// sound server plays the set, that library and the thirty-odd it brings
// would be loaded only to read five files.
#pragma once

#include <cstddef>

#include "sound/Mixer.h"

namespace qm {

// The samples of a WAV of 16-bit mono PCM at `rate` frames a second; empty
// for anything else (another layout or rate, a damaged or cut file).
Clip DecodeWav(const char* data, std::size_t size, int rate);

}  // namespace qm
