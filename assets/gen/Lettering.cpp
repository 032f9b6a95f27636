#include "Draw.h"

#include <QLabel>

#include "platform/Faces.h"

namespace qm::gen {

QImage drawLettering(const LetteringInfo& info, QByteArray* record) {
    // A label like the window's own, so the pixels are the ones it would draw.
    QLabel label(QString::fromUtf8(info.text));
    label.setFont(Face(QString::fromUtf8(info.face), info.points, info.bold));
    label.adjustSize();
    QImage img(label.size(), QImage::Format_RGB32);
    img.fill(label.palette().color(QPalette::Window));
    label.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    *record = LetteringRecord(label.text(), label.font(), label.palette(), label.logicalDpiX(), label.logicalDpiY(),
                              label.devicePixelRatioF());
    return img;
}

}  // namespace qm::gen
