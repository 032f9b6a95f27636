// The real window door: Qt windows and message boxes, and the input events
// their views pass on to the forms. Also the registry that pairs each form
// with its view. The sound and the desktop are doors of their own
// (SoundDevice, QtDesktop).
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "forms/Form.h"
#include "forms/WindowHost.h"
#include "platform/SoundDevice.h"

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

class QtShell : public WindowHost {
  public:
    // The hunt window's view opens `sound` as the pointer comes over it.
    explicit QtShell(SoundDevice& sound);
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
    // A close event of the view whose window is `window`. A window the shell
    // still holds open is being closed by someone else (the desktop's close
    // box, Alt+F4, a compositor's close request): the form's close step
    // (`closeBox`) runs and takes it away through the shell. Such a close can
    // look spontaneous or not, depending on the platform, so the shell tells
    // its own closes by its own record instead: a window it has closed is no
    // longer open, and its close goes ahead. A window under a modal one stays,
    // as its close box would do nothing.
    void HandleClose(QWidget* window, QCloseEvent* e, const std::function<void()>& closeBox);
    // The sound device, for the views that open it.
    SoundDevice& Sound() { return sound_; }

    // WindowHost
    MsgResult MessageBox(const std::string& text, const std::string& title, MsgIcon icon, MsgButtons buttons) override;
    void ShowWindow(Form& form) override;
    void ShowModal(Form& form) override;
    void CloseWindow(Form& form) override;
    void HideWindow(Form& form) override;
    ScreenMetrics Screen() override;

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
    SoundDevice& sound_;
    // Context of the shell's own queued calls: they are dropped with the shell.
    QObject lifetime_;
};

}  // namespace qm
