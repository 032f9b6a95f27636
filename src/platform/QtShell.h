// The real platform: Qt windows and message boxes, the sound device, the
// desktop. Also the registry that pairs each form with its view.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "forms/Desktop.h"
#include "forms/Form.h"
#include "forms/SoundOut.h"
#include "forms/WindowHost.h"
#include "platform/Sound.h"

class QCloseEvent;
class QEventLoop;

namespace qm {

class Pump;

// A window's Qt widget: copies its form's models into widgets on Sync().
class FormView {
  public:
    virtual ~FormView() = default;
    virtual QWidget* Widget() = 0;
    virtual void Sync() = 0;
};

class QtShell : public WindowHost, public SoundOut, public Desktop {
  public:
    QtShell();
    ~QtShell() override;

    // Pairs a form with the view made for it whenever it opens. A form that
    // is not of the registered type under that name is a programming error,
    // caught here rather than left to a silent wrong cast.
    template <typename F, typename V>
    void Register() {
        static_assert(std::is_base_of_v<Form, F> && std::is_base_of_v<FormView, V>);
        factories_[F::kName] = [this](Form& f) -> FormView* { return new V(dynamic_cast<F&>(f), *this); };
    }
    // Calls `seen` with every view of type V made from now on (tests and
    // benchmarks reach a window's widgets through it).
    template <typename V, typename Fn>
    void WhenMade(Fn seen) {
        made_.push_back([seen = std::move(seen)](FormView& v) mutable {
            if (auto* view = dynamic_cast<V*>(&v)) seen(*view);
        });
    }
    void SetPump(Pump* pump) { pump_ = pump; }
    // Run around every dispatched input event: time first catches up, then the
    // core handles the event, then every open view shows the result.
    void BeforeEvent();
    void AfterEvent();
    void SyncAll();
    FormView* ViewOf(const Form& form) const;
    // Runs a core handler the way every input event is run.
    template <typename H>
    void Dispatch(H&& handler) {
        BeforeEvent();
        std::forward<H>(handler)();
        AfterEvent();
    }
    // A view's close event: only the window system's own close command runs
    // the form's close step (`closeBox`), which takes the window away through
    // the shell; a close the shell asked for goes ahead.
    void HandleClose(QCloseEvent* e, const std::function<void()>& closeBox);
    // Opens the sound device as the pointer first comes over `w`.
    void OpenSoundOnEntry(QWidget* w);

    // WindowHost
    MsgResult MessageBox(const std::string& text, const std::string& title, MsgIcon icon, MsgButtons buttons) override;
    void ShowWindow(Form& form) override;
    void ShowModal(Form& form) override;
    void CloseWindow(Form& form) override;
    void HideWindow(Form& form) override;
    ScreenMetrics Screen() override;

    // SoundOut
    void PlaySound(const std::string& fileName) override;

    // Desktop
    bool Launch(const std::string& program, const std::vector<std::string>& args) override;
    int SystemFontPixelHeight() override;
    // The system font's pixel height on a screen of this logical DPI.
    static int FontHeightAtDpi(double dpi);
    std::string ProgramFolder() override;
    // The program's folder while the player may write there (a build folder, a
    // portable copy); for an installed copy, or where the folder is read-only,
    // the player's own data folder, $XDG_DATA_HOME/quillmarsh. Empty when the
    // player has no home to keep it in.
    std::string SettingsFolder() override;
    // How SettingsFolder asks whether a folder is writable; tests replace it,
    // since as root every folder passes access().
    void SetWritableCheck(std::function<bool(const std::string&)> check) { writable_ = std::move(check); }
    void EndProgram() override;

  private:
    FormView* Ensure(Form& form);
    void Place(Form& form, QWidget* w);

    std::map<std::string, std::function<FormView*(Form&)>> factories_;
    std::vector<std::function<void(FormView&)>> made_;
    struct Open {
        FormView* view;
        QPointer<QWidget> widget;
        QEventLoop* loop = nullptr;
    };
    std::map<const Form*, Open> open_;
    Pump* pump_ = nullptr;
    Sound sound_;
    std::function<bool(const std::string&)> writable_;
    // Context of the shell's own queued calls: they are dropped with the shell.
    QObject lifetime_;
};

}  // namespace qm
