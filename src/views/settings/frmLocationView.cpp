#include "views/settings/frmLocationView.h"

#include <QButtonGroup>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "settings/frmLocation.h"

namespace qm {

namespace {

// A field's picture in a single-line box. The box is drawn on whole screen
// pixels: at a fractional scale (1.25) a box whose top falls between two
// pixels (174 px gives 217.5) had its bottom line drawn outside the pixels
// the window lets it paint, and lost it.
class Preview : public QLabel {
  public:
    explicit Preview(QWidget* parent) : QLabel(parent) {
        setFrameShape(QFrame::Box);
        setLineWidth(1);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The painter's device, not the screen: a grab may ask for another ratio.
        const qreal r = p.device()->devicePixelRatio();
        // From here on one unit is one pixel of the device painted on.
        const QPointF at = p.deviceTransform().map(QPointF(0, 0));
        p.resetTransform();
        p.scale(1 / r, 1 / r);
        p.translate(-at);
        // The pixels this box may paint: its edges rounded to the nearest
        // pixel boundary, as the window rounds them.
        const QRect box(QPoint(qRound(at.x()), qRound(at.y())),
                        QPoint(qRound(at.x() + width() * r) - 1, qRound(at.y() + height() * r) - 1));
        const int line = std::max(1, qRound(lineWidth() * r));
        const QRect inside = box.adjusted(line, line, -line, -line);
        const QPixmap pm = pixmap();
        if (!pm.isNull()) {
            p.save();
            p.setClipRect(inside);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawPixmap(QRectF(inside.topLeft(), pm.deviceIndependentSize() * r), pm, QRectF(pm.rect()));
            p.restore();
        }
        const QColor ink = palette().color(foregroundRole());
        p.fillRect(QRect(box.left(), box.top(), box.width(), line), ink);
        p.fillRect(QRect(box.left(), box.bottom() - line + 1, box.width(), line), ink);
        p.fillRect(QRect(box.left(), box.top(), line, box.height()), ink);
        p.fillRect(QRect(box.right() - line + 1, box.top(), line, box.height()), ink);
    }
};

}  // namespace

frmLocationView::frmLocationView(frmLocation& form, QtShell& shell)
    : DialogView(shell, form.width, form.height, [&form] { form.Form_CloseBox(); }), form_(form) {
    // An ordinary window: it may be resized, minimized and maximized; its
    // controls keep their places.
    setWindowFlags(Qt::Window);
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(Px(form.width), Px(form.height));
    setWindowTitle(QString::fromStdString(form.caption));
    setWindowIcon(WindowIcon("imgDove", "iconLocation16"));

    auto* group = new QButtonGroup(this);
    for (int i = 0; i < kFieldCount; ++i) {
        const Image& img = form.imgPreview[i];
        auto* p = new Preview(this);
        p->setGeometry(Px(static_cast<int>(img.left)), Px(static_cast<int>(img.top)), Px(img.width), Px(img.height));
        p->setPixmap(Picture(img.picture));
        p->setAccessibleName(QString::fromStdString(form.optLocation[i].caption));
        previews[i] = p;

        const OptionButton& opt = form.optLocation[i];
        auto* o = new QRadioButton(QString::fromStdString(opt.caption), this);
        // Wide enough for its caption in the face the desktop gives it, which is
        // wider than the one the sizes were drawn for.
        const int w = std::min(std::max(Px(opt.width), o->sizeHint().width()), width() - Px(opt.left));
        o->setGeometry(Px(opt.left), Px(opt.top), w, Px(opt.height));
        group->addButton(o, i);
        // The click of a picked option, by mouse or by arrow keys.
        connect(o, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on && !form_.optLocation[i].value) Dispatch([this, i] { form_.optLocation_Click(i); });
        });
        options[i] = o;

        limits[i] = AddLabel({}, form.lblDesc[i].left, form.lblDesc[i].top);
    }
    const auto button = [this](const Button& b, std::function<void()> click) {
        return AddButton(QString::fromStdString(b.caption), b.left, b.top, b.width, b.height, std::move(click));
    };
    cancel = button(form.cmdCancel, [&form] { form.cmdCancel_Click(); });
    huntHere = button(form.cmdReturn, [&form] { form.cmdReturn_Click(); });
    // The picked field has the focus, as an option group does.
    for (int i = 0; i < kFieldCount; ++i)
        if (form.optLocation[i].value) options[i]->setFocus();
}

void frmLocationView::Sync() {
    for (int i = 0; i < kFieldCount; ++i) {
        if (options[i]->isChecked() != form_.optLocation[i].value) {
            const QSignalBlocker block(options[i]);
            options[i]->setChecked(form_.optLocation[i].value);
        }
        const QString text = QString::fromStdString(form_.lblDesc[i].caption);
        if (limits[i]->text() != text) {
            limits[i]->setText(text);
            limits[i]->setAccessibleName(text);
            limits[i]->adjustSize();
        }
    }
}

}  // namespace qm
