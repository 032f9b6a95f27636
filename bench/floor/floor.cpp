// The floor the game's start-up and memory are measured against: the least a
// Qt 6 Widgets program does to show one fixed-size window with one painted
// widget in it.
#include <QApplication>
#include <QPainter>
#include <QVBoxLayout>
#include <QWidget>

#include "app/FirstPaint.h"

namespace {

class Painted : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x60, 0x90, 0x40));
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("floor"));
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    qm::FirstPaintProbe::InstallIfAsked();
    QWidget window;
    window.setWindowTitle(QStringLiteral("floor"));
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new Painted);
    window.setFixedSize(328, 450);
    window.show();
    return QApplication::exec();
}
