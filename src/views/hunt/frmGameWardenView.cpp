/*
 * Builds the game warden dialog over its frmGameWarden model and refreshes it. The constructor
 * lays out the picture, the wrapped message and a Return button that calls cmdReturn_Click. Sync
 * copies the warden picture and its geometry, and the message caption, from the model.
 */
#include "views/hunt/frmGameWardenView.h"

#include "hunt/frmGameWarden.h"

namespace qm {

frmGameWardenView::frmGameWardenView(frmGameWarden& form, QtShell& shell)
    : DialogView(shell, form.width, form.height, [&form] { form.Form_CloseBox(); }), form_(form) {
    setWindowTitle(QString::fromStdString(form.caption));
    setWindowIcon(WindowIcon("iconGameWarden", "iconGameWarden16"));
    picture = AddLabel({}, 45, 45);
    picture->setAccessibleName(QStringLiteral("Game warden"));
    message = AddLabel({}, 90, 4905, 3840, 1455);
    message->setFont(Face("MS Sans Serif", 13.5));
    message->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    message->setWordWrap(true);
    returnButton = AddButton(QString::fromStdString(form.cmdReturn.caption), 1440, 6480, 1230, 510,
                             [&form] { form.cmdReturn_Click(); });
    // Enter anywhere in the dialog presses Return, which starts with the focus.
    returnButton->setDefault(true);
    returnButton->setAutoDefault(true);
    returnButton->setFocus();
}

void frmGameWardenView::Sync() {
    const Image& pic = form_.pctWarden;
    // An empty picture name keeps the pixmap already shown, but the geometry below is still
    // applied.
    if (!pic.picture.empty()) picture->setPixmap(Picture(pic.picture));
    picture->setGeometry(Px(pic.left), Px(pic.top), Px(pic.width), Px(pic.height));
    const QString text = QString::fromStdString(form_.lblMessage.caption);
    message->setText(text);
    // The accessible name follows the message, so assistive tools read the current text.
    message->setAccessibleName(text);
}

}  // namespace qm
