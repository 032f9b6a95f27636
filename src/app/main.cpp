#include <fontconfig/fontconfig.h>
#include <sys/resource.h>
#include <unistd.h>
#include <QApplication>

#include <thread>

#include "app/BenchHooks.h"
#include "assets/Assets.h"
#include "catalogue/Faces.h"
#include "catalogue/LetteringTable.h"
#include "platform/PlatformDefaults.h"
#include "platform/Pump.h"
#include "platform/QtDesktop.h"
#include "platform/QtShell.h"
#include "run/Program.h"
#include "views/AllViews.h"
#include "views/hunt/FieldAccessible.h"

int main(int argc, char** argv) {
    // Reading fontconfig's configuration and caches is a third of the work
    // before the first window shows; it runs on another core while Qt
    // connects to the display, and is done by the time the first face is
    // looked up. It runs at the lowest priority: Qt waits on the X server
    // dozens of times while it connects, and each reply should wake it at
    // once rather than queue behind the fonts.
    // The title lettering's font files and settings are asked of fontconfig
    // there too, so the first window only compares. The resources are static
    // data: registering them first takes microseconds.
    qm::InitAssets();
    std::thread fonts([parts = qm::EmbeddedFontconfigParts()] {
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
        FcInit();
        qm::PrepareLettering(parts);
    });
    qm::ApplyPlatformDefaults(argc, argv);
    QApplication app(argc, argv);
    fonts.join();
    // The window's application id on Wayland: the desktop finds the menu
    // entry, and with it the game's name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("net.tallowbeck.Quillmarsh"));
    QApplication::setQuitOnLastWindowClosed(false);  // the shell decides when the last window is gone
    qm::MapFonts();
    qm::InstallFieldAccessible();

    qm::SoundDevice sound;
    qm::QtDesktop desktop;
    qm::QtShell shell(sound);
    qm::Program program(shell, sound, desktop);
    qm::RegisterAllViews(shell);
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
