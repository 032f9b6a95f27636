#include "views/screens/frmScoreView.h"

#include <algorithm>

#include "screens/frmScore.h"

namespace qm {

namespace {

// Position in the widget's text of the n-th character of the model's text.
int Utf16Pos(const QString& text, int chars) {
    int pos = 0;
    for (int n = 0; n < chars && pos < text.size(); ++n) pos += text.at(pos).isHighSurrogate() ? 2 : 1;
    return std::min(pos, static_cast<int>(text.size()));
}

}  // namespace

frmScoreView::frmScoreView(frmScore& form, QtShell& shell)
    : DialogView(shell, form.width, form.height, [&form] { form.Form_CloseBox(); }), form_(form) {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QString::fromStdString(form.caption));
    setWindowIcon(WindowIcon("iconScore", "iconScore16"));
    // The labels carry the window's own face; the buttons and the box keep the desktop's.
    auto label = [this](const std::string& text, int left, int top, bool bold = false) {
        return AddLabel(QString::fromStdString(text), left, top, Face("MS Sans Serif", 9.75, bold));
    };
    nameLabel = label(form.lblName.caption, 180, 585);
    // The name box comes first in the tab order and holds the focus.
    name = new QLineEdit(this);
    // A wider substitute face may push the caption into the box: nudge the box
    // right, as far as the window allows.
    const int nameLeft = std::min(std::max(Px(1665), nameLabel->geometry().right() + 3), width() - Px(2130));
    name->setGeometry(nameLeft, Px(540), Px(2130), Px(285));
    name->setAccessibleName(QStringLiteral("Hunter's Name"));
    // Qt counts a character beyond the first plane twice, so this never lets
    // more characters through than the form takes.
    if (form.txtName.maxLength > 0) name->setMaxLength(form.txtName.maxLength);
    const QString text = QString::fromStdString(form.txtName.text);
    name->setText(text);
    const int start = Utf16Pos(text, form.txtName.selStart);
    name->setSelection(start, Utf16Pos(text, form.txtName.selStart + form.txtName.selLength) - start);
    connect(name, &QLineEdit::textEdited, this,
            [this](const QString& t) { Dispatch([this, s = t.toStdString()] { form_.txtName_Change(s); }); });

    label(form.lblFinalScore.caption, 180, 1125);
    score = label({}, 1485, 1125);
    label(form.lblKills.caption, 180, 1620);
    singles = label({}, 2880, 1620);
    label(form.lblNumDoubles.caption, 180, 1935);
    doubles = label({}, 2880, 1935);
    label(form.lblNumTriples.caption, 180, 2250);
    triples = label({}, 2880, 2250);
    label(form.lblNumShotsFired.caption, 180, 2565);
    shotsFired = label({}, 2880, 2565);
    label(form.lblHitRatio.caption, 180, 2880);
    percent = label({}, 2880, 2880);
    label(form.lblHighScoreText.caption, 180, 3285, true);
    highScore = label({}, 2880, 3285);

    restart = AddButton(QString::fromStdString(form.cmdRestart.caption), 1305, 3825, 1230, 510,
                        [&form] { form.cmdRestart_Click(); });
    exit = AddButton(QString::fromStdString(form.cmdExit.caption), 2700, 3825, 1230, 510,
                     [&form] { form.cmdExit_Click(); });
    name->setFocus();
}

void frmScoreView::Sync() {
    for (auto [label, model] : {std::pair{score, &form_.lblScore}, std::pair{singles, &form_.lblSingles},
                                std::pair{doubles, &form_.lblDoubles}, std::pair{triples, &form_.lblTriples},
                                std::pair{shotsFired, &form_.lblShotsFired}, std::pair{percent, &form_.lblPercent},
                                std::pair{highScore, &form_.lblHighScore}}) {
        const QString text = QString::fromStdString(model->caption);
        if (label->text() == text) continue;
        label->setText(text);
        label->setAccessibleName(text);
        label->adjustSize();
    }
    const QString text = QString::fromStdString(form_.txtName.text);
    if (name->text() != text) name->setText(text);
}

}  // namespace qm
