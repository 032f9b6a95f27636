// A program on the real Qt shell, offscreen, with every window's view made as
// in the game, and the view under test caught as it is made.
#pragma once

#include <gtest/gtest.h>

#include <QWidget>
#include <QtTest/QTest>
#include <functional>

#include "Modal.h"
#include "ViewShell.h"
#include "hunt/frmGame.h"
#include "run/Program.h"
#include "views/AllViews.h"

namespace qm {

// The program itself, for a test that needs no fixture of its own.
template <class SoundT = SoundDevice>
struct ViewProgram {
    SoundT sound;
    ViewDesktop desktop;
    ViewShell shell{sound};
    Program program{shell, sound, desktop};
    ViewProgram() { RegisterAllViews(shell); }
};

template <class View, class SoundT = SoundDevice>
class ViewFixture : public ::testing::Test, protected ViewProgram<SoundT> {
  protected:
    using ViewProgram<SoundT>::sound;
    using ViewProgram<SoundT>::desktop;
    using ViewProgram<SoundT>::shell;
    using ViewProgram<SoundT>::program;
    // The last `View` made; a test that opens the window again gets the new one.
    View* view = nullptr;

    void SetUp() override {
        shell.template WhenMade<View>([this](View& v) { view = &v; });
    }

    // Every test here runs over an open hunt; closing it lets the shell
    // delete its view before the next test begins.
    void TearDown() override {
        if (program.Game()) shell.CloseWindow(*program.Game());
    }

    // Runs `open`, which brings up a modal window and returns only once that
    // window is closed, and runs `whileOpen` inside the window's own event
    // loop; `whileOpen` closes it, or a failure does (support/Modal.h).
    static void OpenModal(const std::function<void()>& open, const std::function<void()>& whileOpen) {
        qm::OpenModal(open, whileOpen);
    }

    // Makes `window` the active window, as the desktop does when it comes up,
    // so keys sent to the focus window (QTest::keyClick(nullptr, ...)) reach
    // its focus widget through the whole of Qt's key handling: shortcuts,
    // access keys, default buttons. Returns false if it never became active.
    static bool Activate(QWidget* window) {
        window->activateWindow();
        return QTest::qWaitForWindowActive(window);
    }
};

}  // namespace qm
