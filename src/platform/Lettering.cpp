#include "platform/Lettering.h"

#include <QPainter>
#include <QResource>

#include "Faces.h"
#include "forms/PictureTable.h"
#include "platform/PictureCache.h"

namespace qm {

namespace {

QString Str(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

Lettering::Lettering(const QString& text, std::string_view name, QWidget* parent) : QLabel(text, parent) {
    const LetteringInfo* info = FindLettering(name);
    if (!info) return;
    setFont(Face(Str(info->face), info->points, info->bold));
    const QString base = QStringLiteral(":/lettering/") + Str(name);
    const QResource record(base + QStringLiteral(".record"));
    if (!record.isValid() || record.compressionAlgorithm() != QResource::NoCompression) return;
    picture_ = UnpackedPicture(base + QStringLiteral(".pixels"));
    if (!picture_.isNull())
        drawnAs_ = QByteArray(reinterpret_cast<const char*>(record.data()), static_cast<qsizetype>(record.size()));
}

bool Lettering::ShowsPicture() const {
    if (picture_.isNull()) return false;
    const QPalette& p = palette();
    return LetteringRecord(text(), font(), p.color(QPalette::Window), p.color(QPalette::WindowText), logicalDpiX(),
                           logicalDpiY(), devicePixelRatioF()) == drawnAs_;
}

QSize Lettering::sizeHint() const { return ShowsPicture() ? picture_.size() : QLabel::sizeHint(); }

QSize Lettering::minimumSizeHint() const { return ShowsPicture() ? picture_.size() : QLabel::minimumSizeHint(); }

void Lettering::paintEvent(QPaintEvent* e) {
    // Sized otherwise than to its text, the label places the text itself.
    if (!ShowsPicture() || size() != picture_.size()) return QLabel::paintEvent(e);
    QPainter(this).drawImage(0, 0, picture_);
}

}  // namespace qm
