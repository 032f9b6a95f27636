#include "settings/frmLocationView.h"

#include <QButtonGroup>
#include <algorithm>

#include "settings/frmLocation.h"

namespace qm {

namespace {

struct Place {
    int left, top, width = 0, height = 0;
};
constexpr Place kOptions[4] = {
    {360, 1935, 2130, 330}, {3105, 1935, 1635, 330}, {360, 4365, 1815, 285}, {3105, 4320, 1320, 330}};
constexpr Place kLimits[4] = {{540, 2295}, {3195, 2250}, {540, 4680}, {3195, 4635}};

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
        QLabel* p = AddLabel({}, static_cast<int>(img.left), static_cast<int>(img.top), img.width, img.height);
        p->setFrameShape(QFrame::Box);
        p->setLineWidth(1);
        p->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        p->setPixmap(Picture(img.picture));
        p->setAccessibleName(QString::fromStdString(form.optLocation[i].caption));
        previews[i] = p;

        auto* o = new QRadioButton(QString::fromStdString(form.optLocation[i].caption), this);
        // Wide enough for its caption in the face the desktop gives it, which is
        // wider than the one the sizes were drawn for.
        const int w = std::min(std::max(Px(kOptions[i].width), o->sizeHint().width()), width() - Px(kOptions[i].left));
        o->setGeometry(Px(kOptions[i].left), Px(kOptions[i].top), w, Px(kOptions[i].height));
        group->addButton(o, i);
        // The click of a picked option, by mouse or by arrow keys.
        connect(o, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on && !form_.optLocation[i].value) Dispatch([this, i] { form_.optLocation_Click(i); });
        });
        options[i] = o;

        limits[i] = AddLabel({}, kLimits[i].left, kLimits[i].top);
    }
    cancel = AddButton(QString::fromStdString(form.cmdCancel.caption), 2790, 4995, 1185, 465,
                       [&form] { form.cmdCancel_Click(); });
    huntHere = AddButton(QString::fromStdString(form.cmdReturn.caption), 4095, 4995, 1185, 465,
                         [&form] { form.cmdReturn_Click(); });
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
