// The typefaces the windows are laid out for, and the free faces installed
// with the game that stand for them. Shared by the program and the asset
// generator, which letters the start-up screen's titles in the same faces.
#pragma once

#include <QByteArray>
#include <QFont>
#include <QString>

namespace qm {

// Maps the typefaces the windows name to free faces installed with the game.
// Call once after the QApplication exists.
void MapFonts();

// The installed face that stands for a face the windows name (the first of
// its stand-ins that is installed), or the name itself. A font asked for by
// the installed face's own name spares Qt a search through fontconfig for a
// face that is not there, and the list of fallbacks that comes with it.
QString InstalledFace(const QString& name);

// A named face at a size in points, through its installed stand-in.
QFont Face(const QString& family, double points, bool bold = false);

}  // namespace qm
