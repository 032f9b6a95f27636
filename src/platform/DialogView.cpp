#include "platform/DialogView.h"

#include "Assets.h"

#include <QCloseEvent>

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
    return MakeLabel(text, left, top, width, height, nullptr);
}

QLabel* DialogView::AddLabel(const QString& text, int left, int top, const QFont& font) {
    return MakeLabel(text, left, top, 0, 0, &font);
}

QLabel* DialogView::MakeLabel(const QString& text, int left, int top, int width, int height, const QFont* font) {
    auto* l = new QLabel(text, this);
    if (font) l->setFont(*font);
    l->move(Px(left), Px(top));
    if (width > 0) l->resize(Px(width), Px(height));
    else l->adjustSize();
    l->setAccessibleName(text);
    return l;
}

QPushButton* DialogView::AddButton(const QString& caption, int left, int top, int width, int height,
                                   std::function<void()> onClick) {
    auto* b = new QPushButton(caption, this);
    b->setGeometry(Px(left), Px(top), Px(width), Px(height));
    connect(b, &QPushButton::clicked, this, [this, onClick = std::move(onClick)] { Dispatch(onClick); });
    return b;
}

void DialogView::Dispatch(const std::function<void()>& handler) { shell_.Dispatch(handler); }

QFont DialogView::Face(const QString& family, double points, bool bold) {
    QFont f(InstalledFace(family));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

void DialogView::closeEvent(QCloseEvent* e) { shell_.HandleClose(e, onClose_); }

}  // namespace qm
