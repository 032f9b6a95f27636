// Painting one full frame of the field — background, five doves, the shotgun,
// smoke, the spent shell and the tree — into an offscreen image.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <clocale>

#include "assets/Assets.h"
#include "hunt/frmGame.h"
#include "platform/QtDesktop.h"
#include "platform/QtShell.h"
#include "run/Program.h"
#include "views/AllViews.h"
#include "views/hunt/frmGameView.h"

using namespace qm;

namespace {

void BM_PaintField(benchmark::State& state) {
    SoundDevice sound;
    QtDesktop desktop;
    QtShell shell(sound);
    Program program(shell, sound, desktop);
    frmGameView* view = nullptr;
    RegisterAllViews(shell);
    shell.WhenMade<frmGameView>([&](frmGameView& v) { view = &v; });
    program.OpenHunt();
    frmGame& w = *program.Game();
    for (int i = 0; i < 5; ++i) {
        w.imgDove[i].Move(600 + 1700 * i, 400 + 600 * i);
        w.imgDove[i].SetPicture("imgDoveRight2");
        w.imgDove[i].visible = true;
    }
    w.imgTree.visible = true;
    w.imgShotgun[4].visible = true;
    w.imgSmoke[1].Move(4905, 4635);
    w.imgSmoke[1].visible = true;
    w.imgShell.Move(5550, 5140);
    w.imgShell.visible = true;
    shell.SyncAll();
    QImage frame(640, 438, QImage::Format_ARGB32_Premultiplied);
    const QRegion field(0, 0, 640, 438);
    for (auto _ : state) {
        view->Field()->render(&frame, QPoint(), field, QWidget::DrawWindowBackground);
        benchmark::DoNotOptimize(frame.constBits());
    }
    shell.CloseWindow(w);
}
BENCHMARK(BM_PaintField)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The figures with a decimal point: Qt hands the process the user's locale,
    // and a German one gives the benchmark's table a comma.
    std::setlocale(LC_NUMERIC, "C");
    InitAssets();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
