// A program on the virtual clock with a fake platform and a fresh folder.
#pragma once

#include <gtest/gtest.h>

#include "FakeShell.h"
#include "TempDir.h"
#include "hunt/Program.h"
#include "hunt/frmGame.h"

namespace qm {

class HuntFixture : public ::testing::Test {
protected:
    TempDir dir;
    FakeShell shell;
    std::unique_ptr<Program> program;

    void SetUp() override {
        shell.folder = dir.Str();
        program = std::make_unique<Program>(shell);
        program->g.SoundOn = kTrue;
        program->g.VersionText = "1.05";
    }

    HuntState& G() { return program->g; }
    frmGame& Game() { return *program->game; }
    Clock& Time() { return program->clock; }

    frmGame& Hunt(int location) {
        G().Location = static_cast<i16>(location);
        program->OpenHunt();
        return Game();
    }

    std::vector<std::string> Panels() {
        std::vector<std::string> v;
        for (const auto& p : Game().sbrStatus) v.push_back(p.text);
        return v;
    }
};

}  // namespace qm
