// A program on the virtual clock with a fake platform in a fresh folder.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "FakeShell.h"
#include "TempDir.h"
#include "hunt/Program.h"

namespace qm {

class ProgramFixture : public ::testing::Test {
protected:
    TempDir dir;
    FakeShell shell;
    std::unique_ptr<Program> program;

    void SetUp() override {
        shell.folder = dir.Str();
        program = std::make_unique<Program>(shell);
    }

    HuntState& G() { return program->g; }
    Clock& Time() { return program->clock; }
};

}  // namespace qm
