// A platform for tests: records what the core asks of it, answers message
// boxes from a script, and lets virtual time run while a "modal window" is open.
#pragma once

#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "forms/Form.h"
#include "forms/Shell.h"

namespace qm {

struct FakeMessage {
    std::string text, title;
    MsgIcon icon;
    MsgButtons buttons;
};

class FakeShell : public Shell {
public:
    std::string folder = ".";
    ScreenMetrics screen;
    int fontHeight = 16;

    std::vector<FakeMessage> messages;
    std::deque<MsgResult> answers;  // default OK
    std::vector<std::string> sounds;
    std::vector<std::string> shown, modals, closed, hidden;
    std::vector<std::pair<std::string, std::vector<std::string>>> launches;
    bool launchSucceeds = true;
    // Programs that fail to start, as when they are not installed.
    std::set<std::string> missing;
    // One ordered log of what happened to the windows ("show frmGame",
    // "modal frmAbout", "message High Score", "end"), to read the order by.
    std::vector<std::string> log;
    bool ended = false;

    // Runs while a message box is open (before it is answered).
    std::function<void(const FakeMessage&)> onMessage;
    // Runs while a modal window is open; it may advance the clock or press the
    // window's buttons. The window counts as closed when it returns.
    std::function<void(Form&)> onModal;

    MsgResult MessageBox(const std::string& text, const std::string& title, MsgIcon icon,
                         MsgButtons buttons) override {
        log.push_back("message " + title);
        messages.push_back({text, title, icon, buttons});
        if (onMessage) onMessage(messages.back());
        if (answers.empty()) return MsgResult::Ok;
        MsgResult r = answers.front();
        answers.pop_front();
        return r;
    }
    void ShowWindow(Form& form) override {
        log.push_back("show " + form.Name());
        shown.push_back(form.Name());
    }
    void ShowModal(Form& form) override {
        log.push_back("modal " + form.Name());
        modals.push_back(form.Name());
        if (onModal) onModal(form);
    }
    void CloseWindow(Form& form) override {
        log.push_back("close " + form.Name());
        closed.push_back(form.Name());
    }
    void HideWindow(Form& form) override {
        log.push_back("hide " + form.Name());
        hidden.push_back(form.Name());
    }
    void PlaySound(const std::string& fileName) override { sounds.push_back(fileName); }
    bool Launch(const std::string& program, const std::vector<std::string>& args) override {
        launches.emplace_back(program, args);
        return launchSucceeds && !missing.count(program);
    }
    ScreenMetrics Screen() override { return screen; }
    int SystemFontPixelHeight() override { return fontHeight; }
    std::string ProgramFolder() override { return folder; }
    void EndProgram() override {
        log.push_back("end");
        ended = true;
    }
};

}  // namespace qm
