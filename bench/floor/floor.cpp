// The floor the game's start-up and memory are measured against: the least a
// Qt 6 Widgets program does to show one fixed-size window with one painted
// widget in it.
//
// With QUILLMARSH_FLOOR_FRAMES=1 it instead shows the least a Qt program does
// to draw the hunt's frames: a 640 x 480 picture with five 32 x 32 squares
// moving across it, each moved and repainted on every 1/64 s tick. Its CPU
// time is the floor for the game's during a hunt.
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdlib>

#include "probe/FirstPaint.h"

namespace {

class Painted : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x60, 0x90, 0x40));
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("floor"));
    }
};

class Frames : public QWidget {
  public:
    Frames() : background_(640, 480), square_(32, 32) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFixedSize(640, 480);
        QPainter p(&background_);
        for (int y = 0; y < 480; y += 8) p.fillRect(0, y, 640, 8, QColor(0x80 + y / 8, 0xa0, 0x60 + y / 4));
        square_.fill(QColor(0x70, 0x68, 0x60));
        for (int i = 0; i < 5; ++i) squares_[i] = QRect(i * 120, 40 + i * 60, 32, 32);
        timer_.setTimerType(Qt::PreciseTimer);
        connect(&timer_, &QTimer::timeout, this, [this] { Step(); });
        timer_.start(1000 / 64);
    }

  protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        for (const QRect& r : e->region()) p.drawPixmap(r, background_, r);
        for (const QRect& s : squares_)
            if (e->region().intersects(s)) p.drawPixmap(s.topLeft(), square_);
    }

  private:
    void Step() {
        QRegion dirty;
        for (QRect& s : squares_) {
            dirty += s;
            s.translate(4, 0);
            if (s.left() > 640) s.moveLeft(-32);
            dirty += s;
        }
        update(dirty);
    }
    QPixmap background_, square_;
    QRect squares_[5];
    QTimer timer_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    qm::FirstPaintProbe::InstallIfAsked();
    QWidget window;
    window.setWindowTitle(QStringLiteral("floor"));
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    const char* frames = std::getenv("QUILLMARSH_FLOOR_FRAMES");
    if (frames && *frames == '1') {
        layout->addWidget(new Frames);
        window.setFixedSize(640, 480);
    } else {
        layout->addWidget(new Painted);
        window.setFixedSize(328, 450);
    }
    window.show();
    return QApplication::exec();
}
