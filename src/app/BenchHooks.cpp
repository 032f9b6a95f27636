#include "app/BenchHooks.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>
#include <charconv>
#include <cstdio>

#include "hunt/frmGame.h"
#include "platform/QtShell.h"
#include "probe/FirstPaint.h"
#include "run/Program.h"
#include "state/HuntState.h"
#include "views/hunt/frmGameView.h"

namespace qm {

namespace {

// "name 1.234": with a decimal point whatever the player's locale, which the
// toolkit gives printf's %f (a German one writes "1,234"); scripts/bench.sh
// reads these lines.
void Print(const char* what, double value) {
    char number[400];  // the longest double in fixed notation fits
    const auto written = std::to_chars(number, number + sizeof number, value, std::chars_format::fixed, 3);
    std::printf("%s %.*s\n", what, static_cast<int>(written.ptr - number), number);
    std::fflush(stdout);
}

void KeepBusy(Program& program) {
    auto* timer = new QTimer(qApp);
    auto* seconds = new int(0);
    QObject::connect(timer, &QTimer::timeout, [&program, seconds] {
        if (!program.Game()) return;
        HuntState& g = program.g;
        if (*seconds == 0) Print("location", g.Location);
        g.DoveFrequency = 10;
        g.SlowDoves = kTrue;
        g.WardenChance = 0;
        if (++*seconds % 4 == 0) Print("aloft", g.DovesAloft);
    });
    timer->start(250);
}

// One shot in flight at a time: the press is posted to the hunt window like a
// real click; the probes time its arrival, the next paint of the field, and
// the first paint that shows the dove in its hit picture.
struct Shot {
    long long posted = 0, arrived = 0, painted = 0;
    int slot = -1;
};

void Shoot(Program& program, QtShell& shell) {
    auto* shot = new Shot;
    auto& probe = frmGameView::FieldProbe();
    probe.pressed = [shot] {
        if (shot->posted && !shot->arrived) shot->arrived = WallNs();
    };
    probe.painted = [&program, shot] {
        if (!shot->arrived || !program.Game()) return;
        const long long now = WallNs();
        if (!shot->painted) {
            shot->painted = now;
            Print("press-queue-ms", (shot->arrived - shot->posted) / 1e6);
            Print("press-paint-ms", (now - shot->arrived) / 1e6);
        }
        if (program.Game()->imgDove[shot->slot].picture == "imgDoveHit") {
            Print("press-hit-shown-ms", (now - shot->arrived) / 1e6);
            *shot = Shot{};
        }
    };
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [&program, &shell, shot] {
        if (shot->posted && WallNs() - shot->posted > 2'000'000'000LL) *shot = Shot{};  // a miss
        if (shot->posted || !program.Game()) return;
        frmGame& w = *program.Game();
        auto* view = dynamic_cast<frmGameView*>(shell.ViewOf(w));
        if (!view || !view->isVisible() || w.tmrShotgunDelay.Enabled()) return;
        if (program.g.ShellsInGun == 0) program.g.ShellsInGun = 1;
        for (int i = 0; i < kDoveSlots; ++i) {
            const Image& d = w.imgDove[i];
            if (d.tag.empty() || d.tag == "DEAD" || !d.visible || d.left < 0 || d.left + d.width > w.width) continue;
            const Rect b = d.Bounds();
            const QPoint at = view->Field()->mapTo(view, QPoint(Px(b.left + b.width / 2), Px(b.top + b.height / 2)));
            QWindow* win = view->windowHandle();
            const QPointF global = win->mapToGlobal(at);
            shot->slot = i;
            shot->posted = WallNs();
            QCoreApplication::postEvent(win, new QMouseEvent(QEvent::MouseButtonPress, at, at, global, Qt::LeftButton,
                                                             Qt::LeftButton, Qt::NoModifier));
            QCoreApplication::postEvent(win, new QMouseEvent(QEvent::MouseButtonRelease, at, at, global, Qt::LeftButton,
                                                             Qt::NoButton, Qt::NoModifier));
            return;
        }
    });
    timer->start(700);
}

}  // namespace

void InstallBenchHooks(Program& program, QtShell& shell) {
    FirstPaintProbe::InstallIfAsked();
    if (qEnvironmentVariableIsSet("QUILLMARSH_BENCH_BUSY")) KeepBusy(program);
    if (qEnvironmentVariableIsSet("QUILLMARSH_BENCH_SHOOT")) Shoot(program, shell);
}

}  // namespace qm
