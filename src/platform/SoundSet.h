// The game's sounds by file name, read once from the embedded set.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "sound/Mixer.h"

namespace qm {

using SoundSet = std::map<std::string, Clip, std::less<>>;

// Every sound of the set that decodes at `rate`; one that does not (missing,
// damaged, of another rate) is left out, and plays as silence.
SoundSet ReadSoundSet(int rate);

}  // namespace qm
