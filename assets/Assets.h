// The game's pictures and sounds, embedded as Qt resources:
//   :/pictures/<name>.png     for every row of qm::kPictures
//   :/pictures/<name>@2x.png  the same, drawn at twice the size for dense screens
//   :/sounds/<file name>      for every entry of qm::kSounds
#pragma once

#include <QString>

namespace qm {

// Registers the embedded resources; the static library's own initialiser may be
// dropped by the linker, so call this once at start-up before loading any picture.
void InitAssets();

// Maps the typefaces the windows name to free faces installed with the game.
// Call once after the QApplication exists.
void MapFonts();

// The installed face that stands for a face the windows name (the first of
// its stand-ins that is installed), or the name itself. A font asked for by
// the installed face's own name spares Qt a search through fontconfig for a
// face that is not there, and the list of fallbacks that comes with it.
QString InstalledFace(const QString& name);

}  // namespace qm
