/*
 * Builds the scoring rules dialog over its frmScoring model. The constructor lays out a centred
 * title, a sunken rule, the fixed captions, empty point labels, a read-only text area and a
 * default Return button. Sync fills the three point labels and the lose-points text from the
 * model.
 */
#include "views/screens/frmScoringView.h"

#include <QFrame>
#include <QPlainTextEdit>

#include "screens/frmScoring.h"

namespace qm {

frmScoringView::frmScoringView(frmScoring& form, QtShell& shell)
    : DialogView(shell, form.width, form.height, [&form] { form.Form_CloseBox(); }), form_(form) {
    setWindowTitle(QString::fromStdString(form.caption));
    setWindowIcon(WindowIcon("iconScoring", "iconScoring16"));

    QLabel* title = AddLabel(QString::fromStdString(form.lblTitle.caption), 1620, 180, Face("Haettenschweiler", 18));
    // Centre the title over the window, whatever width the substitute face gives it.
    title->move((width() - title->width()) / 2, title->y());

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    // Two pixels high, starting one pixel above Px(720), so the rule straddles that line from 45
    // to 5085 in model units.
    rule->setGeometry(Px(45), Px(720) - 1, Px(5085 - 45), 2);

    AddLabel(QString::fromStdString(form.lblSingle.caption), 315, 945);
    AddLabel(QString::fromStdString(form.lblDouble.caption), 315, 1215);
    AddLabel(QString::fromStdString(form.lblTriple.caption), 315, 1485);
    // Left empty here; Sync fills these labels from the model.
    singlePoints = AddLabel({}, 3800, 945);
    doublePoints = AddLabel({}, 3800, 1215);
    triplePoints = AddLabel({}, 3800, 1485);

    // A text area made to read as plain text. It has no frame, focus or scroll bar, the background
    // is transparent, and the document margin is zero, so its text starts at left 315 like the
    // labels above it.
    losePoints = new QPlainTextEdit(this);
    losePoints->setReadOnly(true);
    losePoints->setFrameShape(QFrame::NoFrame);
    losePoints->setGeometry(Px(315), Px(1800), Px(4110), Px(600));
    losePoints->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    losePoints->setFocusPolicy(Qt::NoFocus);
    losePoints->viewport()->setAutoFillBackground(false);
    losePoints->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    losePoints->document()->setDocumentMargin(0);

    QLabel* perfect = AddLabel(QString::fromStdString(form.lblPerfect.caption), 315, 2520, 3765, 465);
    // Wraps inside its fixed 3765 by 465 box.
    perfect->setWordWrap(true);

    QPushButton* ret = AddButton(QString::fromStdString(form.cmdReturn.caption), 3780, 3150, 1185, 510,
                                 [&form] { form.cmdReturn_Click(); });
    // Enter presses Return, which starts with the focus.
    ret->setDefault(true);
    ret->setFocus();
}

void frmScoringView::Sync() {
    for (auto [label, model] :
         {std::pair{singlePoints, &form_.lblSinglePoints}, std::pair{doublePoints, &form_.lblDoublePoints},
          std::pair{triplePoints, &form_.lblTriplePoints}}) {
        // Each label is rewritten and resized on every Sync, changed or not.
        label->setText(QString::fromStdString(model->caption));
        label->setAccessibleName(label->text());
        label->adjustSize();
    }
    const QString lose = QString::fromStdString(form_.txtLosePoints);
    // The text is replaced only when it differs, since setPlainText resets the document's cursor
    // and history.
    if (losePoints->toPlainText() != lose) losePoints->setPlainText(lose);
}

}  // namespace qm
