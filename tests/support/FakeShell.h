// The platform for tests, one fake per service: each records what the core
// asks of it. The window host answers message boxes from a script and lets
// virtual time run while a "modal window" is open. FakeShell is all three, for
// a whole Program; a test of one piece takes only the fake it needs.
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "forms/Desktop.h"
#include "forms/Form.h"
#include "forms/SoundOut.h"
#include "forms/WindowHost.h"

namespace qm {

struct FakeMessage {
    std::string text, title;
    MsgIcon icon;
    MsgButtons buttons;
};

class FakeWindowHost : public WindowHost {
  public:
    ScreenMetrics screen;

    std::vector<FakeMessage> messages;
    std::deque<MsgResult> answers;  // default OK
    // One ordered log of what happened to the windows ("show frmGame",
    // "modal frmAbout", "message High Score", and in a FakeShell "end"), to read
    // the order by.
    // The only record of them: the lists below are read from it.
    std::vector<std::string> log;

    // The windows shown, opened modally, closed or hidden, in order.
    std::vector<std::string> Shown() const { return Logged("show "); }
    std::vector<std::string> Modals() const { return Logged("modal "); }
    std::vector<std::string> Closed() const { return Logged("close "); }
    std::vector<std::string> Hidden() const { return Logged("hide "); }

    // Runs while a message box is open (before it is answered).
    std::function<void(const FakeMessage&)> onMessage;

    // Runs `whileOpen` while the next modal window is open; it may advance the
    // clock or press the window's buttons, and the window counts as closed when
    // it returns. The window must be a `F`: any other fails loudly rather than
    // being handed over as the wrong type. The hook runs once and is then gone,
    // so nothing it captured is touched by a later window.
    template <class F, class Fn>
    void OnNextModal(Fn whileOpen) {
        nextModal_ = [whileOpen = std::move(whileOpen)](Form& form) mutable {
            auto* typed = dynamic_cast<F*>(&form);
            if (!typed)
                throw std::logic_error("modal window " + form.Name() + " opened where the test waited for a " +
                                       TypeName(typeid(F)));
            whileOpen(*typed);
        };
    }
    bool ModalHookPending() const { return static_cast<bool>(nextModal_); }

    // For drivers that answer whatever window opens and check its type
    // themselves (long random runs, fuzzing): runs for every modal window that
    // no OnNextModal hook is waiting for. Tests of one window use OnNextModal.
    std::function<void(Form&)> onModal;

    MsgResult MessageBox(const std::string& text, const std::string& title, MsgIcon icon, MsgButtons buttons) override {
        log.push_back("message " + title);
        messages.push_back({text, title, icon, buttons});
        if (onMessage) onMessage(messages.back());
        if (answers.empty()) return MsgResult::Ok;
        MsgResult r = answers.front();
        answers.pop_front();
        return r;
    }
    void ShowWindow(Form& form) override { log.push_back("show " + form.Name()); }
    void ShowModal(Form& form) override {
        log.push_back("modal " + form.Name());
        if (nextModal_) {
            auto hook = std::move(nextModal_);
            nextModal_ = nullptr;
            hook(form);
        } else if (onModal) {
            onModal(form);
        }
    }
    void CloseWindow(Form& form) override { log.push_back("close " + form.Name()); }
    void HideWindow(Form& form) override { log.push_back("hide " + form.Name()); }
    ScreenMetrics Screen() override { return screen; }

  private:
    std::function<void(Form&)> nextModal_;

    static std::string TypeName(const std::type_info& type) {
        int status = 0;
        char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
        std::string name = status == 0 && readable ? readable : type.name();
        std::free(readable);
        return name;
    }

    std::vector<std::string> Logged(const std::string& kind) const {
        std::vector<std::string> names;
        for (const auto& line : log)
            if (line.compare(0, kind.size(), kind) == 0) names.push_back(line.substr(kind.size()));
        return names;
    }
};

class FakeSoundOut : public SoundOut {
  public:
    std::vector<std::string> sounds;

    void PlaySound(const std::string& fileName) override { sounds.push_back(fileName); }
};

class FakeDesktop : public Desktop {
  public:
    std::string folder = ".";
    // Where the settings file is read from while `folder` holds none.
    std::string fallbackFolder;
    int fontHeight = 16;
    std::vector<std::pair<std::string, std::vector<std::string>>> launches;
    bool launchSucceeds = true;
    // Programs that fail to start, as when they are not installed.
    std::set<std::string> missing;
    bool ended = false;
    // Where the end is written as "end", when set: a window host's log, so
    // that it reads in order with the windows.
    std::vector<std::string>* endLog = nullptr;

    bool Launch(const std::string& program, const std::vector<std::string>& args) override {
        launches.emplace_back(program, args);
        return launchSucceeds && !missing.count(program);
    }
    int SystemFontPixelHeight() override { return fontHeight; }
    std::string ProgramFolder() override { return folder; }
    std::string SettingsFallbackFolder() override { return fallbackFolder; }
    void EndProgram() override {
        if (endLog) endLog->push_back("end");
        ended = true;
    }
};

// All three services, the end written into the window log.
class FakeShell : public FakeWindowHost, public FakeSoundOut, public FakeDesktop {
  public:
    FakeShell() { endLog = &log; }
    FakeShell(const FakeShell&) = delete;
    FakeShell& operator=(const FakeShell&) = delete;
};

}  // namespace qm
