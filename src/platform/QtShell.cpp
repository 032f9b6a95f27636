#include "platform/QtShell.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "platform/Pump.h"

namespace qm {

QtShell::QtShell(SoundDevice& sound) : sound_(sound) {}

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

void QtShell::HandleClose(QWidget* window, QCloseEvent* e, const std::function<void()>& closeBox) {
    const bool open =
        std::any_of(open_.begin(), open_.end(), [window](const auto& entry) { return entry.second.widget == window; });
    if (!open) {
        e->accept();
        return;
    }
    // The close step hides the window itself, or it stays.
    e->ignore();
    // Qt holds back the window system's close of a window under a modal one,
    // but not QWindow::close(), which is how a Wayland compositor's request
    // arrives.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window) return;
    Dispatch(closeBox);
}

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
    // Out of the record first: any close event this brings is the program's
    // own, and HandleClose lets it go ahead.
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

ScreenMetrics QtShell::Screen() {
    ScreenMetrics m;
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        m.widthTwips = s->geometry().width() * m.twipsPerPixelX;
        m.heightTwips = s->geometry().height() * m.twipsPerPixelY;
    }
    return m;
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
