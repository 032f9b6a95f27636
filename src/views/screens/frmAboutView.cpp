/*
 * Builds the About dialog over its frmAbout model. The constructor places the text lines, each
 * centred on its designed span, and a default Return button. Sync refreshes the version line and
 * moves the dove picture as the model animates it.
 */
#include "views/screens/frmAboutView.h"

#include "screens/frmAbout.h"

namespace qm {

frmAboutView::frmAboutView(frmAbout& form, QtShell& shell)
    : DialogView(shell, form.width, form.height, [&form] { form.Form_CloseBox(); }), form_(form) {
    setWindowTitle(QString::fromStdString(form.caption));

    // The dove flies below the texts and the button and takes no clicks.
    dove = new QLabel(this);
    // Clicks pass through the dove to whatever lies beneath it.
    dove->setAttribute(Qt::WA_TransparentForMouseEvents);
    dove->setAccessibleName(QStringLiteral("Flying dove"));

    // Each line is centred where it was designed to be centred, whatever
    // width the substitute face gives it.
    auto centredOn = [this](QLabel* l, int left, int width) {
        l->adjustSize();
        // For example, centredOn(tallowbeck, 630, 2760) puts the label's middle at Px(2010),
        // whatever its measured width.
        l->move(Px(left + width / 2) - l->width() / 2, l->y());
    };
    tallowbeck = AddLabel(QString::fromStdString(form.lblTallowbeck.caption), 630, 135, Face("Comic Sans MS", 12));
    centredOn(tallowbeck, 630, 2760);
    quillmarsh =
        AddLabel(QString::fromStdString(form.lblQuillmarsh.caption), 765, 540, Face("Haettenschweiler", 15.75));
    centredOn(quillmarsh, 765, 2565);
    version = AddLabel({}, 1575, 1620);
    credit = AddLabel(QString::fromStdString(form.lblCredit.caption), 1440, 1890);
    centredOn(credit, 1440, 1140);

    ret = AddButton(QString::fromStdString(form.cmdReturn.caption), 1440, 2295, 1185, 510,
                    [&form] { form.cmdReturn_Click(); });
    ret->setDefault(true);
    ret->setFocus();
}

void frmAboutView::Sync() {
    const QString text = QString::fromStdString(form_.lblVersion.caption);
    // Only a changed version text is resized and recentred, on 1575 + 420 = 1995, the middle of an
    // 840-wide span.
    if (version->text() != text) {
        version->setText(text);
        version->setAccessibleName(text);
        version->adjustSize();
        version->move(Px(1575 + 840 / 2) - version->width() / 2, version->y());
    }
    const Image& img = form_.imgDove;
    // dovePicture_ keeps the last name, so a pixmap is loaded only when the name changes; an empty
    // name clears it.
    if (img.picture != dovePicture_) {
        dovePicture_ = img.picture;
        dove->setPixmap(img.picture.empty() ? QPixmap() : Picture(img.picture));
    }
    // The position and visibility are set on every Sync, for the dove moves while its picture
    // stays the same.
    dove->setGeometry(Px(img.left), Px(img.top), Px(img.width), Px(img.height));
    dove->setVisible(img.visible);
}

}  // namespace qm
