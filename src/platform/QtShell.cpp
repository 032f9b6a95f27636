#include "platform/QtShell.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QEventLoop>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/DataFolder.h"
#include "platform/PlatformDefaults.h"
#include "platform/Pump.h"

namespace qm {

namespace {

// Opens the sound on the first pointer entry into the widget it watches.
class SoundOpener : public QObject {
  public:
    SoundOpener(QObject* parent, Sound& sound) : QObject(parent), sound_(sound) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Enter) {
            sound_.Open();
            deleteLater();
        }
        return false;
    }

  private:
    Sound& sound_;
};

}  // namespace

QtShell::QtShell() = default;

QtShell::~QtShell() {
    for (auto& [form, open] : open_)
        if (open.widget) delete open.widget.data();
}

void QtShell::BeforeEvent() {
    if (pump_) pump_->CatchUp();
}

void QtShell::AfterEvent() {
    SyncAll();
    if (pump_) pump_->Reschedule();
    // The program ends when its last window has closed. Checked only once a
    // handler is done: one that closes its window to open the next may show a
    // message box first (a new high score) while no window is open.
    if (open_.empty())
        QTimer::singleShot(0, &lifetime_, [this] {
            if (open_.empty()) QCoreApplication::quit();
        });
}

void QtShell::SyncAll() {
    // Copy first: a sync never opens or closes windows, but keep it safe.
    std::vector<FormView*> views;
    for (auto& [form, open] : open_)
        if (open.widget) views.push_back(open.view);
    for (FormView* v : views) v->Sync();
}

FormView* QtShell::ViewOf(const Form& form) const {
    auto it = open_.find(&form);
    return it == open_.end() ? nullptr : it->second.view;
}

FormView* QtShell::Ensure(Form& form) {
    auto it = open_.find(&form);
    if (it != open_.end() && it->second.widget) return it->second.view;
    auto f = factories_.find(form.Name());
    if (f == factories_.end()) return nullptr;
    FormView* view = f->second(form);
    open_[&form] = Open{view, view->Widget(), nullptr};
    for (auto& seen : made_) seen(*view);
    return view;
}

void QtShell::HandleClose(QCloseEvent* e, const std::function<void()>& closeBox) {
    if (e->spontaneous()) {
        e->ignore();
        Dispatch(closeBox);
        return;
    }
    e->accept();
}

void QtShell::OpenSoundOnEntry(QWidget* w) { w->installEventFilter(new SoundOpener(w, sound_)); }

void QtShell::Place(Form& form, QWidget* w) {
    const int tpp = Screen().twipsPerPixelX;
    w->move(form.left / tpp, form.top / tpp);
}

void QtShell::ShowWindow(Form& form) {
    FormView* view = Ensure(form);
    if (!view) return;
    view->Sync();
    Place(form, view->Widget());
    view->Widget()->show();
    view->Widget()->raise();
    view->Widget()->activateWindow();
}

void QtShell::ShowModal(Form& form) {
    FormView* view = Ensure(form);
    if (!view) return;
    QWidget* w = view->Widget();
    w->setWindowModality(Qt::ApplicationModal);
    view->Sync();
    Place(form, w);
    QEventLoop loop;
    open_[&form].loop = &loop;
    w->show();
    w->raise();
    w->activateWindow();
    if (pump_) pump_->Reschedule();
    loop.exec();
}

void QtShell::CloseWindow(Form& form) {
    auto it = open_.find(&form);
    if (it == open_.end()) return;
    Open open = it->second;
    open_.erase(it);
    if (open.loop) open.loop->quit();
    if (open.widget) {
        open.widget->hide();
        open.widget->deleteLater();
    }
}

void QtShell::HideWindow(Form& form) {
    if (FormView* v = ViewOf(form)) v->Widget()->hide();
}

void QtShell::PlaySound(const std::string& fileName) { sound_.Play(fileName); }

bool QtShell::Launch(const std::string& program, const std::vector<std::string>& args) {
    // The arguments' own bytes: a read-me in a folder whose name is not UTF-8
    // is still the one the editor opens.
    std::vector<std::string> argStore{program};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<std::string> envStore = PlayerEnvironment();
    auto pointers = [](std::vector<std::string>& from) {
        std::vector<char*> out;
        for (std::string& s : from) out.push_back(s.data());
        out.push_back(nullptr);
        return out;
    };
    std::vector<char*> argv = pointers(argStore), envp = pointers(envStore);
    // A session of its own, and the signals as a fresh program has them.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, program.c_str(), nullptr, &attr, argv.data(), envp.data());
    posix_spawnattr_destroy(&attr);
    if (failed) return false;
    // Reaped when it ends, without holding the game up.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

ScreenMetrics QtShell::Screen() {
    ScreenMetrics m;
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        m.widthTwips = s->geometry().width() * m.twipsPerPixelX;
        m.heightTwips = s->geometry().height() * m.twipsPerPixelY;
    }
    return m;
}

int QtShell::FontHeightAtDpi(double dpi) {
    // The classic system font is 16 pixels at 96 DPI; a desktop whose text is
    // scaled up has a higher logical DPI and so a taller system font.
    return dpi > 0 ? static_cast<int>(std::lround(16.0 * dpi / 96.0)) : 0;
}

int QtShell::SystemFontPixelHeight() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? FontHeightAtDpi(s->logicalDotsPerInchY()) : 0;
}

// The kernel's own bytes: a folder whose name is not UTF-8 is still this one.
std::string QtShell::ProgramFolder() { return RunningProgramFolder(); }

std::string QtShell::SettingsFolder() {
    const std::string program = ProgramFolder();
    if (!IsInstalledCopy(program) && (writable_ ? writable_(program) : access(program.c_str(), W_OK) == 0))
        return program;
    // Made by the writer when first needed, which reports a folder it cannot make.
    const std::string data = PlayerDataHome();
    return data.empty() ? data : data + "/quillmarsh";
}

void QtShell::EndProgram() {
    // At once: no window's closing steps, nothing else written.
    std::fflush(nullptr);
    std::_Exit(0);
}

MsgResult QtShell::MessageBox(const std::string& text, const std::string& title, MsgIcon icon, MsgButtons buttons) {
    QMessageBox::Icon qicon = QMessageBox::NoIcon;
    switch (icon) {
        case MsgIcon::Information: qicon = QMessageBox::Information; break;
        case MsgIcon::Warning: qicon = QMessageBox::Warning; break;
        case MsgIcon::Critical: qicon = QMessageBox::Critical; break;
        case MsgIcon::None: break;
    }
    // The core's line breaks are CR LF; Qt breaks lines at LF alone.
    QString body = QString::fromStdString(text);
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(qicon, QString::fromStdString(title), body,
                    buttons == MsgButtons::OkCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(buttons == MsgButtons::OkCancel ? QMessageBox::Cancel : QMessageBox::Ok);
    if (pump_) pump_->Reschedule();
    const int r = box.exec();
    SyncAll();
    return r == QMessageBox::Cancel ? MsgResult::Cancel : MsgResult::Ok;
}

}  // namespace qm
