// Pictures of the embedded set by name, loaded once.
#pragma once

#include <QPixmap>
#include <string_view>

namespace qm {

// The named picture; an empty pixmap of the table's size for a picture the
// set lacks, so layouts hold even then.
const QPixmap& Picture(std::string_view name);

// Pixels from twips, as the window system places controls.
inline int Px(double twips) { return static_cast<int>(twips) / 15; }

}  // namespace qm
