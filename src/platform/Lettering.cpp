#include "platform/Lettering.h"

#include <QPainter>
#include <QResource>

#include "catalogue/Faces.h"
#include "catalogue/LetteringTable.h"
#include "platform/PictureCache.h"

namespace qm {

Lettering::Lettering(const QString& text, std::string_view name, QWidget* parent) : QLabel(text, parent) {
    const LetteringInfo* info = FindLettering(name);
    if (!info) return;
    setFont(Face(QString::fromUtf8(info->face), info->points, info->bold));
    const QString base = QStringLiteral(":/lettering/") + QString::fromUtf8(name);
    picture_ = UnpackedPicture(base + QStringLiteral(".pixels"));
    drawnAs_ = QResource(base + QStringLiteral(".record")).uncompressedData();  // empty where there is none
    // The font file and its settings do not change while the program runs:
    // asked once (ahead of the first window, see PrepareLettering).
    if (!picture_.isNull()) faceAgrees_ = FontconfigAgrees(FontconfigPart(drawnAs_));
}

bool Lettering::ShowsPicture() const {
    if (picture_.isNull() || !faceAgrees_) return false;
    return drawnAs_.startsWith(
        LetteringRecord(text(), font(), palette(), logicalDpiX(), logicalDpiY(), devicePixelRatioF()));
}

QSize Lettering::sizeHint() const { return ShowsPicture() ? picture_.size() : QLabel::sizeHint(); }

QSize Lettering::minimumSizeHint() const { return ShowsPicture() ? picture_.size() : QLabel::minimumSizeHint(); }

void Lettering::paintEvent(QPaintEvent* e) {
    // Sized otherwise than to its text, the label places the text itself.
    if (!ShowsPicture() || size() != picture_.size()) return QLabel::paintEvent(e);
    QPainter(this).drawImage(0, 0, picture_);
}

}  // namespace qm
