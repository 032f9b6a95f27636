/*
 * Base of the game's fixed-size dialogs. The constructor fixes the client size and the dialog
 * face. The Add methods make child widgets owned by the window, placed from twips through Px.
 * Button clicks and the close box both go through the QtShell, so their handlers run the way other
 * input does.
 */
#include "platform/DialogView.h"

#include <QCloseEvent>

#include "platform/Lettering.h"

namespace qm {

DialogView::DialogView(QtShell& shell, int widthTwips, int heightTwips, std::function<void()> onClose)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      shell_(shell),
      onClose_(std::move(onClose)) {
    setFixedSize(Px(widthTwips), Px(heightTwips));
    // The windows were laid out for the classic 8-point dialog face.
    setFont(Face(QStringLiteral("MS Sans Serif"), 8.25));
}

QLabel* DialogView::AddLabel(const QString& text, int left, int top, int width, int height) {
    return Place(new QLabel(text, this), left, top, width, height);
}

QLabel* DialogView::AddLabel(const QString& text, int left, int top, const QFont& font) {
    auto* l = new QLabel(text, this);
    l->setFont(font);
    // Place is given a zero size, so it sizes the label to its text in this font; the font must be
    // set before Place runs.
    return Place(l, left, top, 0, 0);
}

QLabel* DialogView::AddLettering(const QString& text, int left, int top, std::string_view name) {
    return Place(new Lettering(text, name, this), left, top, 0, 0);
}

QLabel* DialogView::Place(QLabel* l, int left, int top, int width, int height) {
    l->move(Px(left), Px(top));
    if (width > 0) l->resize(Px(width), Px(height));
    else l->adjustSize();
    // The label's text at placement becomes its accessible name.
    l->setAccessibleName(l->text());
    return l;
}

QPushButton* DialogView::AddButton(const QString& caption, int left, int top, int width, int height,
                                   std::function<void()> onClick) {
    auto* b = new QPushButton(caption, this);
    b->setGeometry(Px(left), Px(top), Px(width), Px(height));
    // Each button keeps its own moved-in handler, which runs only through Dispatch.
    connect(b, &QPushButton::clicked, this, [this, onClick = std::move(onClick)] { Dispatch(onClick); });
    return b;
}

void DialogView::Dispatch(const std::function<void()>& handler) { shell_.Dispatch(handler); }

// The shell receives the event together with onClose_ and decides what the close box does.
void DialogView::closeEvent(QCloseEvent* e) { shell_.HandleClose(this, e, onClose_); }

}  // namespace qm
