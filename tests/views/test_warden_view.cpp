// The warden's window, real widgets offscreen, opened by a real shot.
#include <gtest/gtest.h>

#include <QApplication>
#include <QtTest/QTest>

#include "hunt/frmGame.h"
#include "hunt/frmGameWarden.h"
#include "support/ViewFixture.h"
#include "views/hunt/frmGameView.h"
#include "views/hunt/frmGameWardenView.h"

using namespace qm;

namespace {

// Fixture that opens the hunt and sets up its state so that a left click at (300, 300) brings up
// the warden's window, which tests then reach through `view`.
class WardenView : public ViewFixture<frmGameWardenView> {
  protected:
    void SetUp() override {
        ViewFixture::SetUp();
        // The hunt must be open before its game data and its `Game()` form are used below.
        program.OpenHunt();
        program.g.WardenChance = 10;
        program.g.ShellsInGun = 3;
        // Puts the pointer over (300, 300), the same point the tests later click to fire.
        program.Game()->Field_MouseMove(300, 300);
    }
};

}  // namespace

TEST_F(WardenView, ShowsThePictureAndMessageOfEachViolation) {
    struct Case {
        int violation;
        const char* picture;
        QString text;
    };
    // Each case pairs a violation number with the picture name and message the window must show
    // for it.
    for (Case c :
         {Case{1, "pcpTooManyDoves", "The Game Warden takes half of your points and fines you half of your money!"},
          Case{2, "pcpTooManyShells",
               "The Game Warden takes half of your shells, plugs your gun, and fines you half of your money!"}}) {
        // Case 1 fills the bag to 40; case 2 empties it and sets a gun capacity of 5, and the test
        // expects the warden to record the matching violation.
        if (c.violation == 1) {
            program.g.Bag = 40;
        } else {
            program.g.Bag = 0;
            program.g.GunCapacity = 5;
        }
        // Scripts the shot's random draws as zeros, so each pass rolls the same way.
        program.random.Script({0.0f, 0.0f});
        program.Game()->tmrShotgunDelay.Stop();
        QString title, text;
        QSize pictureSize, windowSize;
        bool pictureMatches = false, returnIsDefault = false;
        // The first lambda fires the shot that opens the modal window; the second runs while it is
        // open, copying values out before `returnButton` closes it.
        OpenModal([&] { program.Game()->Field_MouseDown(MouseButton::Left, 300, 300); },
                  [&] {
            ASSERT_NE(view, nullptr);
            title = view->windowTitle();
            text = view->message->text();
            pictureSize = view->picture->size();
            windowSize = view->size();
            pictureMatches = view->picture->pixmap().toImage() == Picture(c.picture).toImage();
            returnIsDefault = view->returnButton->isDefault();
            view->returnButton->click();
        });
        EXPECT_EQ(title, "Game Warden appears!");
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(pictureSize, QSize(261, 319));
        EXPECT_TRUE(pictureMatches) << c.picture;
        EXPECT_EQ(windowSize, QSize(266, 471));
        EXPECT_TRUE(returnIsDefault);
        EXPECT_EQ(program.g.WardenViolation, c.violation);
        // Clears the pointer so the next pass's `ASSERT_NE` checks a freshly opened window.
        view = nullptr;
    }
}

// The warden's "&Return" is the window's default button: Enter, from the main
// keys or the keypad, closes the window as a player presses it.
TEST_F(WardenView, EnterAndKeypadEnterCloseTheWindow) {
    struct Case {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    for (const Case& c :
         {Case{"Return", Qt::Key_Return, {}}, Case{"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier}}) {
        SCOPED_TRACE(c.what);
        program.g.Bag = 40;
        program.random.Script({0.0f, 0.0f});
        program.Game()->tmrShotgunDelay.Stop();
        // Refills the gun each pass, as `SetUp` does only once.
        program.g.ShellsInGun = 3;
        bool closed = false;
        OpenModal([&] { program.Game()->Field_MouseDown(MouseButton::Left, 300, 300); },
                  [&] {
            ASSERT_NE(view, nullptr);
            ASSERT_TRUE(Activate(view));
            EXPECT_EQ(QApplication::focusWidget(), view->returnButton);
            // A null target sends the key to the widget that has focus, as the player's keyboard
            // would.
            QTest::keyClick(static_cast<QWidget*>(nullptr), c.key, c.modifiers);
            closed = shell.ViewOf(*program.Warden()) == nullptr;
            // If Enter failed, the click still closes the window so `OpenModal` can return and the
            // failure is reported.
            if (!closed) view->returnButton->click();
        });
        EXPECT_TRUE(closed) << "Enter left the warden's window open";
        EXPECT_EQ(program.g.WardenViolation, 1);
        view = nullptr;
    }
}
