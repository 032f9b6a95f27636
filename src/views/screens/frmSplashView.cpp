#include "views/screens/frmSplashView.h"

#include "screens/frmSplash.h"

namespace qm {

frmSplashView::frmSplashView(frmSplash& form, QtShell& shell)
    : DialogView(shell, form.width, form.height, [&form] { form.Form_CloseBox(); }), form_(form) {
    // The first window of the run: a window of its own with a minimize box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QString::fromStdString(form.caption));
    setWindowIcon(WindowIcon("iconSplash", "iconSplash16"));

    title = AddLabel({}, static_cast<int>(form.Picture1.left), static_cast<int>(form.Picture1.top));
    title->setPixmap(Picture(form.Picture1.picture));
    title->adjustSize();
    title->setAutoFillBackground(true);
    title->setBackgroundRole(QPalette::Base);
    title->setAccessibleName(QStringLiteral("Quillmarsh title picture"));

    // The substitute faces are not as wide as the named ones; the three title
    // lines stay centred over the picture as they were designed to be.
    auto centred = [this](QLabel* l) { l->move((width() - l->width()) / 2, l->y()); };
    tallowbeck = AddLettering(QString::fromStdString(form.lblTallowbeck.caption), 855, 3915, "letterTallowbeck");
    centred(tallowbeck);
    presents = AddLabel(QString::fromStdString(form.lblProudlyPresents.caption), 1890, 4275);
    presents->setAlignment(Qt::AlignHCenter);
    centred(presents);
    quillmarsh = AddLettering(QString::fromStdString(form.lblQuillmarsh.caption), 765, 4500, "letterQuillmarsh");
    centred(quillmarsh);
    version = AddLabel({}, 2490, frmSplash::kVersionTop);
    version->setFont(Face("Arial", 8.25));
    version->setAlignment(Qt::AlignHCenter);

    about = AddButton(QString::fromStdString(form.cmdAbout.caption), 270, 5355, 1230, 510,
                      [&form] { form.cmdAbout_Click(); });
    exit = AddButton(QString::fromStdString(form.cmdExit.caption), 1980, 5355, 1230, 510,
                     [&form] { form.cmdExit_Click(); });
    begin = AddButton(QString::fromStdString(form.cmdBegin.caption), 3600, 5355, 1230, 510,
                      [&form] { form.cmdBegin_Click(); });
    // Enter starts the game.
    begin->setFocus();
}

void frmSplashView::Sync() {
    const QString text = QString::fromStdString(form_.lblVersion.caption);
    if (version->text() != text) {
        version->setText(text);
        version->setAccessibleName(text);
        version->adjustSize();
    }
    version->move(Px(form_.lblVersionCentre) - version->width() / 2, version->y());
}

}  // namespace qm
