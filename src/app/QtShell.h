// The real platform door: Qt windows and message boxes, SDL sound, the screen.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <string>

#include "Sound.h"
#include "forms/Shell.h"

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

class QtShell : public Shell {
public:
    using ViewFactory = std::function<FormView*(Form&)>;

    QtShell();
    ~QtShell() override;

    void RegisterView(const std::string& formName, ViewFactory factory);
    void SetPump(Pump* pump) { pump_ = pump; }
    // Run around every dispatched input event: time first catches up, then the
    // core handles the event, then every open view shows the result.
    void BeforeEvent();
    void AfterEvent();
    void SyncAll();
    FormView* ViewOf(const Form& form) const;

    MsgResult MessageBox(const std::string& text, const std::string& title, MsgIcon icon,
                         MsgButtons buttons) override;
    void ShowWindow(Form& form) override;
    void ShowModal(Form& form) override;
    void CloseWindow(Form& form) override;
    void HideWindow(Form& form) override;
    void PlaySound(const std::string& fileName) override;
    bool Launch(const std::string& program, const std::vector<std::string>& args) override;
    ScreenMetrics Screen() override;
    int SystemFontPixelHeight() override;
    // The system font's pixel height on a screen of this logical DPI.
    static int FontHeightAtDpi(double dpi);
    std::string ProgramFolder() override;
    // The program's folder while the player may write there (a build folder, a
    // portable copy); otherwise (a system-wide install) the player's own data
    // folder, $XDG_DATA_HOME/quillmarsh, created on demand.
    std::string SettingsFolder() override;
    // How SettingsFolder asks whether a folder is writable; tests replace it,
    // since as root every folder passes access().
    void SetWritableCheck(std::function<bool(const std::string&)> check) { writable_ = std::move(check); }
    void EndProgram() override;

    Sound& Audio() { return sound_; }

private:
    FormView* Ensure(Form& form);
    void Place(Form& form, QWidget* w);

    std::map<std::string, ViewFactory> factories_;
    struct Open {
        FormView* view;
        QPointer<QWidget> widget;
        QEventLoop* loop = nullptr;
    };
    std::map<const Form*, Open> open_;
    Pump* pump_ = nullptr;
    Sound sound_;
    std::function<bool(const std::string&)> writable_;
};

}  // namespace qm
