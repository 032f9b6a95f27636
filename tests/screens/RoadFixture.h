// A program on the virtual clock whose fake platform also keeps one ordered
// log of what happened to the windows, so the order of the road can be read.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "hunt/Program.h"
#include "screens/frmAbout.h"
#include "screens/frmScore.h"
#include "screens/frmSplash.h"
#include "settings/frmLocation.h"
#include "support/FakeShell.h"
#include "support/TempDir.h"

namespace qm {

class RoadShell : public FakeShell {
public:
    std::vector<std::string> log;
    // Programs that fail to start, as when they are not installed.
    std::set<std::string> missing;

    MsgResult MessageBox(const std::string& text, const std::string& title, MsgIcon icon,
                         MsgButtons buttons) override {
        log.push_back("message " + title);
        return FakeShell::MessageBox(text, title, icon, buttons);
    }
    void ShowWindow(Form& form) override {
        log.push_back("show " + form.Name());
        FakeShell::ShowWindow(form);
    }
    void ShowModal(Form& form) override {
        log.push_back("modal " + form.Name());
        FakeShell::ShowModal(form);
    }
    void CloseWindow(Form& form) override {
        log.push_back("close " + form.Name());
        FakeShell::CloseWindow(form);
    }
    void HideWindow(Form& form) override {
        log.push_back("hide " + form.Name());
        FakeShell::HideWindow(form);
    }
    bool Launch(const std::string& program, const std::vector<std::string>& args) override {
        FakeShell::Launch(program, args);
        return launchSucceeds && !missing.count(program);
    }
    void EndProgram() override {
        log.push_back("end");
        FakeShell::EndProgram();
    }
};

class RoadFixture : public ::testing::Test {
protected:
    TempDir dir;
    RoadShell shell;
    std::unique_ptr<Program> program;

    void SetUp() override {
        shell.folder = dir.Str();
        program = std::make_unique<Program>(shell);
    }

    HuntState& G() { return program->g; }
    Clock& Time() { return program->clock; }
    bool SettingsWritten() const { return std::filesystem::exists(dir.Path() / "quillmarsh.ini"); }

    // Starts the run and walks to the location chooser.
    frmLocation& ToChooser() {
        program->Start();
        program->splash->cmdBegin_Click();
        return *program->location;
    }
    // The state a finished hunt leaves for the score screen.
    void Finished(int score, int shotBonus, int bagged, int shots) {
        G().Score = static_cast<i16>(score);
        G().ShotBonus = static_cast<i16>(shotBonus);
        G().DovesBagged = static_cast<i16>(bagged);
        G().ShotsFired = static_cast<i16>(shots);
    }
};

}  // namespace qm
