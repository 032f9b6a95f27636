// The game's pictures and sounds, embedded as Qt resources:
//   :/pictures/<name>.png     for every row of qm::kPictures
//   :/pictures/<name>@2x.png  the same, drawn at twice the size for dense screens
//   :/sounds/<file name>      for every entry of qm::kSounds
#pragma once

namespace qm {

// Registers the embedded resources; the static library's own initialiser may be
// dropped by the linker, so call this once at start-up before loading any picture.
void InitAssets();

}  // namespace qm
