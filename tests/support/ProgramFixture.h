// A program on the virtual clock with a fake platform in a fresh folder.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "FakeShell.h"
#include "TempDir.h"
#include "run/Program.h"

namespace qm {

class ProgramFixture : public ::testing::Test {
  protected:
    TempDir dir;
    FakeShell shell;
    std::unique_ptr<Program> program;

    void SetUp() override {
        shell.folder = dir.Str();
        program = std::make_unique<Program>(shell, shell, shell);
    }

    // A hook still waiting means the window the test was written around
    // never opened, and whatever the hook was to check went unchecked.
    void TearDown() override {
        EXPECT_FALSE(shell.ModalHookPending()) << "a modal window the test waited for never opened";
    }

    HuntState& G() { return program->g; }
    Clock& Time() { return program->clock; }
};

}  // namespace qm
