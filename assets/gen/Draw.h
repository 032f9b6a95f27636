// Every picture the generator can draw, grouped by the file that draws it.
// Each takes `scale`, the output's pixels per design pixel: 1 for the pictures
// the windows are laid out with, 2 for screens of twice the pixel density. The
// scene stays the same; only its detail grows.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPainter>

namespace qm::gen {

// Fields.cpp
// A field by its index in the game's table of fields (state/Fields.h).
enum class Field { Morning, Midday, Afternoon, England };
QImage drawField(Field field, int w, int h, int scale);
QImage drawFieldPreview(Field field, int w, int h, int scale);

// Dove.cpp
enum class DovePose { Glide, WingsUp, WingsMid, WingsDown, WingsReturn, Hit, Fall1, Fall2, Limp };
QImage drawDove(DovePose pose, int size, int scale);
// Paints a right-facing dove into the 32 x 32 box at the painter's origin.
// Without `detail` the feather marks are left out, which keeps tiny icons clean.
void paintDove(QPainter& p, DovePose pose, double outline = 0.9, bool detail = true);

// Gear.cpp
QImage drawShotgun(int aim, int scale);       // 0 far left .. 8 far right
QImage drawSmoke(int stage, int scale);       // 1 .. 4
QImage drawSpentShell(int frame, int scale);  // 0 .. 9
QImage drawLoadedShell(int scale);
// A shotgun shell lying along +x from the origin, `len` long.
void paintShell(QPainter& p, double len, bool spent);
// A pump shotgun from butt (origin) along +x, `len` long; `taper` narrows the
// far end as perspective does (0 for a flat side view).
void paintShotgunSide(QPainter& p, double len, double taper = 0.85);

// Tree.cpp
QImage drawTree(int scale);

// Signs.cpp
QImage drawGameOver(int scale);
QImage drawMysteryBonus(int scale);
QImage drawCheater(int scale);
QImage drawIcon(const char* name, int size, int scale);

// Warden.cpp
QImage drawWardenDoves(int scale);
QImage drawWardenShells(int scale);

// Title.cpp
QImage drawTitle(int scale);

}  // namespace qm::gen
