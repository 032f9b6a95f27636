// Renders a scripted hunt frame by frame into PNG files, for looking at what
// the player sees at exact moments: doves in flight, the shotgun aimed left
// and right, smoke and the spent shell in the air, a hit dove falling.
//   hunt_frames OUTDIR [LOCATION]
#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <QMessageBox>
#include "assets/Assets.h"
#include "catalogue/Faces.h"
#include "hunt/frmGame.h"
#include "hunt/frmGameWarden.h"
#include "platform/QtDesktop.h"
#include "platform/QtShell.h"
#include "run/Program.h"
#include "settings/frmCustomize.h"
#include "state/Fields.h"
#include "views/AllViews.h"
#include "views/hunt/frmGameView.h"
#include "views/hunt/frmGameWardenView.h"
#include "views/settings/frmCustomizeView.h"

using namespace qm;

namespace {

class FrameDesktop : public QtDesktop {
  public:
    QString folder;
    std::string ProgramFolder() override { return folder.toStdString(); }
};

class FrameShell : public QtShell {
  public:
    using QtShell::QtShell;
    QString out;
    MsgResult MessageBox(const std::string& text, const std::string& title, MsgIcon icon, MsgButtons buttons) override {
        // Shown and grabbed, then answered.
        QMessageBox box(icon == MsgIcon::Warning ? QMessageBox::Warning : QMessageBox::Information,
                        QString::fromStdString(title), QString::fromStdString(text).replace("\r\n", "\n"),
                        buttons == MsgButtons::OkCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok);
        box.show();
        box.grab().save(out + "/box-" + QString::fromStdString(title).replace(' ', '_') + ".png");
        return MsgResult::Ok;
    }
    // A modal window is shown, grabbed and closed again.
    void ShowModal(Form& form) override {
        ShowWindow(form);
        if (FormView* v = ViewOf(form))
            v->Widget()->grab().save(out + "/" + QString::fromStdString(form.Name()) + ".png");
        CloseWindow(form);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitAssets();
    MapFonts();
    if (argc < 2) return 2;
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);

    SoundDevice sound;
    FrameDesktop desktop;
    desktop.folder = QDir::tempPath();
    FrameShell shell(sound);
    shell.out = out;
    RegisterAllViews(shell);
    Program program(shell, sound, desktop);
    frmGameView* view = nullptr;
    shell.WhenMade<frmGameView>([&](frmGameView& v) { view = &v; });
    program.g.SoundOn = kFalse;
    program.g.ShowShotgun = kTrue;
    program.g.ShowEject = kTrue;
    program.g.ShowTree = kTrue;
    // Any number names a field, counted round the table; without one, the last field.
    const int location = argc > 2 ? std::atoi(argv[2]) % kFieldCount : kFieldCount - 1;
    program.g.Location = static_cast<i16>(location < 0 ? location + kFieldCount : location);
    program.OpenHunt();
    frmGame& w = *program.Game();
    program.g.DoveFrequency = 10;
    program.g.WardenChance = 0;
    int frame = 0;
    auto grab = [&](const char* what) {
        shell.SyncAll();
        view->grab().save(out + QStringLiteral("/%1-%2.png").arg(frame++, 2, 10, QLatin1Char('0')).arg(what));
    };

    w.Field_MouseMove(800, 2000);  // aim far left
    for (int k = 0; k < 3; ++k) {
        w.cmdLoad_Click();
        program.clock.AdvanceMs(840);
    }
    program.clock.AdvanceMs(6000);  // let doves come
    grab("doves");
    // Fire at the first flying dove.
    for (int i = 0; i < 5; ++i) {
        const Image& d = w.imgDove[i];
        if (!d.tag.empty() && d.tag != "DEAD" && d.visible && d.left >= 0 && d.left < 9000) {
            w.Field_MouseMove(1000, 3000);
            w.Field_MouseDown(MouseButton::Left, static_cast<int>(d.left) + 240, static_cast<int>(d.top) + 240);
            break;
        }
    }
    for (int k = 0; k < 5; ++k) {
        program.clock.Advance(2);
        grab("shot-left");
    }
    program.clock.AdvanceMs(600);
    w.Field_MouseMove(8000, 3000);  // aim far right
    w.Field_MouseDown(MouseButton::Left, 8000, 3000);
    for (int k = 0; k < 3; ++k) {
        program.clock.Advance(2);
        grab("shot-right");
    }
    program.clock.AdvanceMs(400);
    grab("falling");

    // The windows and boxes a hunt can bring up.
    w.mnuGameCustomize_Click();
    program.g.DoveLimit = 0;
    program.g.WardenChance = 10;
    program.g.ShellsInGun = 3;
    w.tmrShotgunDelay.Stop();
    program.random.Script({0.5f, 0.0f});
    w.Field_MouseMove(1000, 3000);
    w.Field_MouseDown(MouseButton::Left, 1000, 3000);  // too many doves
    program.g.GunCapacity = 5;
    w.tmrShotgunDelay.Stop();
    program.random.Script({0.0f});
    w.Field_MouseDown(MouseButton::Left, 1000, 3000);  // the unplugged gun
    program.g.DoveLimit = 2;
    program.g.Bag = 1;
    w.tmrShotgunDelay.Stop();
    program.g.WardenChance = 0;
    for (int i = 0; i < 5; ++i) {
        const Image& d = w.imgDove[i];
        if (!d.tag.empty() && d.tag != "DEAD" && d.visible && d.left >= 0 && d.left < 5000) {
            w.Field_MouseDown(MouseButton::Left, static_cast<int>(d.left) + 240, static_cast<int>(d.top) + 240);
            break;
        }
    }
    shell.CloseWindow(w);
    return 0;
}
