// Benchmark probe shared with the bare Qt program of bench/floor: with
// QUILLMARSH_BENCH_FIRST_PAINT set, prints the wall-clock time just after the
// first window has been painted and handed to the window system; set to
// "exit", the program then ends at once, so that what it spent until then can
// be counted (CPU time, instructions).
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace qm {

inline long long WallNs() {
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    return ts.tv_sec * 1'000'000'000LL + ts.tv_nsec;
}

class FirstPaintProbe : public QObject {
  public:
    static void InstallIfAsked() {
        if (qEnvironmentVariableIsSet("QUILLMARSH_BENCH_FIRST_PAINT"))
            QCoreApplication::instance()->installEventFilter(new FirstPaintProbe);
    }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) {
            QCoreApplication::instance()->removeEventFilter(this);
            // The paint and the flush to the window system finish in this pass
            // of the event loop; the zero timer runs right after them.
            QTimer::singleShot(0, [] {
                std::printf("first-paint %lld\n", WallNs());
                std::fflush(stdout);
                if (qgetenv("QUILLMARSH_BENCH_FIRST_PAINT") == "exit") std::_Exit(0);
            });
        }
        return false;
    }
};

}  // namespace qm
