// The fallback way out: an SDL device (ALSA and the rest) fed by a `Mixer`,
// for where no sound server plays the sounds.
#pragma once

#include <memory>

#include "platform/AudioOut.h"

namespace qm {

// Loads SDL and opens its default device at `rate`, paused until Start; null
// where SDL, its audio or a device is missing (the game is then silent).
std::unique_ptr<AudioOut> OpenSdlOut(int rate);

}  // namespace qm
