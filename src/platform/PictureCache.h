// Pictures of the embedded set by name, loaded once.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <string_view>

#include "forms/Twips.h"

namespace qm {

// The named picture; an empty pixmap of the table's size for a picture the
// set lacks, so layouts hold even then. Where a screen has a pixel ratio above
// 1 it is the double-size drawing, whose size in layout pixels is still the
// table's. The reference stays valid at the same address for the whole run:
// views keep pointers to it.
const QPixmap& Picture(std::string_view name);

// The picture NAME.png from `folder`; for a `ratio` above 1, NAME@2x.png
// instead where that is there and twice the table's size, with a ratio of 2.
// At ratio 1 no double-size file is read.
QPixmap LoadPicture(const QString& folder, std::string_view name, qreal ratio);

// The picture stored unpacked at the resource `path` (see kUnpackedPictures),
// or a null image where there is none or it does not hold what its header says.
QImage UnpackedPicture(const QString& path);

// A window's icon: its 32-pixel drawing and, for title bars and task lists,
// its own 16-pixel one, so neither is a scaled copy of the other.
QIcon WindowIcon(std::string_view name32, std::string_view name16);

}  // namespace qm
