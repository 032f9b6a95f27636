#include "views/hunt/FieldAccessible.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPointer>

#include "views/hunt/frmGameView.h"

namespace qm {
namespace {

// Qt's own interface for the field (name, role, geometry) plus "Press": the
// pointer's move, a left press and a release where the crosshair rests, or at
// the field's middle when the pointer is elsewhere, as a screen reader's click
// on an object presses its middle. It goes to the field as any press does;
// the game decides what it hits, and a modal window blocks it as it blocks
// the mouse.
class FieldAccessible : public QAccessibleWidget {
  public:
    explicit FieldAccessible(QWidget* field) : QAccessibleWidget(field) {}

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (IsField()) names << pressAction();
        return names;
    }

    QString localizedActionDescription(const QString& action) const override {
        if (action == pressAction()) return QStringLiteral("Shoots where the crosshair is");
        return QAccessibleWidget::localizedActionDescription(action);
    }

    void doAction(const QString& action) override {
        if (action != pressAction() || !IsField()) return QAccessibleWidget::doAction(action);
        // After the reply, as a button's press is: a shot may open a modal
        // window, and the tool that asked should not wait for it to close.
        QMetaObject::invokeMethod(
            widget(),
            [field = QPointer<QWidget>(widget())] {
            if (field) Press(field);
            },
            Qt::QueuedConnection);
    }

  private:
    static void Press(QWidget* field) {
        if (!field->isVisible() || !field->isEnabled()) return;
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != field->window()) return;
        QPoint at = field->mapFromGlobal(QCursor::pos());
        if (!field->underMouse() || !field->rect().contains(at)) at = field->rect().center();
        const QPointF local(at), global(field->mapToGlobal(at));
        // The pointer arrives before it presses, as a real one does: the game
        // reads the gun's readiness from the pointer's place.
        QMouseEvent move(QEvent::MouseMove, local, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(field, &move);
        QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(field, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(field, &release);
    }

    // Asked each time: Qt may want the interface while the hunt window is
    // still building its field, before it knows which child that is.
    bool IsField() const {
        auto* view = dynamic_cast<frmGameView*>(widget()->parentWidget());
        return view && view->Field() == widget();
    }
};

// The field is a plain widget straight under the hunt window.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
    if (className != QLatin1String("QWidget") || !object || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (!dynamic_cast<frmGameView*>(widget->parentWidget())) return nullptr;
    return new FieldAccessible(widget);
}

}  // namespace

void InstallFieldAccessible() { QAccessible::installFactory(Factory); }

}  // namespace qm
