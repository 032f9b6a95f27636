#include <QApplication>
#include <fontconfig/fontconfig.h>

#include <thread>

#include "Assets.h"
#include "BenchHooks.h"
#include "FieldAccessible.h"
#include "PlatformDefaults.h"
#include "Pump.h"
#include "QtShell.h"
#include "hunt/Program.h"
#include "hunt/frmGame.h"
#include "hunt/frmGameView.h"
#include "hunt/frmGameWarden.h"
#include "hunt/frmGameWardenView.h"
#include "settings/frmCustomize.h"
#include "settings/frmCustomizeView.h"
#include "screens/frmAbout.h"
#include "screens/frmAboutView.h"
#include "screens/frmScore.h"
#include "screens/frmScoreView.h"
#include "screens/frmScoring.h"
#include "screens/frmScoringView.h"
#include "screens/frmSplash.h"
#include "screens/frmSplashView.h"
#include "settings/frmLocation.h"
#include "settings/frmLocationView.h"

int main(int argc, char** argv) {
    // Reading fontconfig's configuration and caches is a third of the work
    // before the first window shows; it runs on another core while Qt
    // connects to the display, and is done by the time the first face is
    // looked up.
    std::thread fonts([] { FcInit(); });
    qm::ApplyPlatformDefaults();
    QApplication app(argc, argv);
    fonts.join();
    // The window's application id on Wayland: the desktop finds the menu
    // entry, and with it the game's name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("net.tallowbeck.Quillmarsh"));
    QApplication::setQuitOnLastWindowClosed(false);  // the shell decides when the last window is gone
    qm::InitAssets();
    qm::MapFonts();
    qm::InstallFieldAccessible();

    qm::QtShell shell;
    qm::Program program(shell);
    shell.RegisterView("frmGame", [&](qm::Form& f) {
        return new qm::frmGameView(static_cast<qm::frmGame&>(f), shell);
    });
    shell.RegisterView("frmCustomize", [&](qm::Form& f) {
        return new qm::frmCustomizeView(static_cast<qm::frmCustomize&>(f), shell);
    });
    shell.RegisterView("frmGameWarden", [&](qm::Form& f) {
        return new qm::frmGameWardenView(static_cast<qm::frmGameWarden&>(f), shell);
    });
    shell.RegisterView("frmScoring", [&](qm::Form& f) {
        return new qm::frmScoringView(static_cast<qm::frmScoring&>(f), shell);
    });
    shell.RegisterView("frmSplash", [&](qm::Form& f) {
        return new qm::frmSplashView(static_cast<qm::frmSplash&>(f), shell);
    });
    shell.RegisterView("frmLocation", [&](qm::Form& f) {
        return new qm::frmLocationView(static_cast<qm::frmLocation&>(f), shell);
    });
    shell.RegisterView("frmScore", [&](qm::Form& f) {
        return new qm::frmScoreView(static_cast<qm::frmScore&>(f), shell);
    });
    shell.RegisterView("frmAbout", [&](qm::Form& f) {
        return new qm::frmAboutView(static_cast<qm::frmAbout&>(f), shell);
    });
    qm::Pump pump(program.clock, [&] { shell.SyncAll(); });
    shell.SetPump(&pump);
    pump.Start();
#ifdef QUILLMARSH_BENCH_HOOKS
    qm::InstallBenchHooks(program, shell);
#endif
    program.Start();
    shell.AfterEvent();

    const int rc = QApplication::exec();
    program.Terminate();
    return rc;
}
