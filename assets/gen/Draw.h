// Every picture the generator can draw, grouped by the file that draws it.
#pragma once

#include <QImage>
#include <QPainter>

namespace qm::gen {

// Fields.cpp
enum class Field { Morning, Midday, Afternoon, England };
QImage drawField(Field field, int w, int h);
QImage drawFieldPreview(Field field, int w, int h);

// Dove.cpp
enum class DovePose { Glide, WingsUp, WingsMid, WingsDown, WingsReturn, Hit, Fall1, Fall2, Limp };
QImage drawDove(DovePose pose, int size);
// Paints a right-facing dove into the 32 x 32 box at the painter's origin.
// Without `detail` the feather marks are left out, which keeps tiny icons clean.
void paintDove(QPainter& p, DovePose pose, double outline = 0.9, bool detail = true);

// Gear.cpp
QImage drawShotgun(int aim);  // 0 far left .. 8 far right
QImage drawSmoke(int stage);  // 1 .. 4
QImage drawSpentShell(int frame);  // 0 .. 9
QImage drawLoadedShell();
// A shotgun shell lying along +x from the origin, `len` long.
void paintShell(QPainter& p, double len, bool spent);
// A pump shotgun from butt (origin) along +x, `len` long; `taper` narrows the
// far end as perspective does (0 for a flat side view).
void paintShotgunSide(QPainter& p, double len, double taper = 0.85);

// Tree.cpp
QImage drawTree();

// Signs.cpp
QImage drawGameOver();
QImage drawMysteryBonus();
QImage drawCheater();
QImage drawIcon(const char* name, int size);

// Warden.cpp
QImage drawWardenDoves();
QImage drawWardenShells();

// Title.cpp
QImage drawTitle();

}  // namespace qm::gen
