// Every window closed by the desktop, offscreen: a compositor's close request
// reaches the window as QWindow::close() does, a close event that does not
// look spontaneous. Each must run its window's own close step, as the close
// box does, and a modal window's event loop must end with it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QTimer>
#include <QWindow>
#include <filesystem>
#include <functional>
#include <string>

#include "hunt/frmGame.h"
#include "hunt/frmGameWarden.h"
#include "screens/frmAbout.h"
#include "screens/frmScore.h"
#include "screens/frmScoring.h"
#include "screens/frmSplash.h"
#include "settings/frmCustomize.h"
#include "settings/frmLocation.h"
#include "support/ViewFixture.h"

using namespace qm;

namespace {

class DesktopClose : public ::testing::Test, protected ViewProgram<> {
  protected:
    void TearDown() override {
        for (Form* f :
             std::initializer_list<Form*>{program.Splash(), program.Location(), program.Game(), program.Score()})
            if (f && shell.ViewOf(*f)) shell.CloseWindow(*f);
    }

    bool Open(Form* f) const { return f && shell.ViewOf(*f) != nullptr; }

    // What the Wayland platform does on the compositor's close request.
    void CloseFromDesktop(Form& f) {
        FormView* v = shell.ViewOf(f);
        ASSERT_NE(v, nullptr);
        QWindow* w = v->Widget()->windowHandle();
        ASSERT_NE(w, nullptr);
        w->close();
    }

    // Opens a modal window with `open` and closes it from the desktop once it
    // shows. `form` gives the window once made. True when the desktop's close
    // took it away; if not, the program closes it, so that the modal loop
    // ends and the test goes on to fail rather than hang.
    bool ModalClosedFromDesktop(const std::function<void()>& open, const std::function<Form*()>& form) {
        bool closed = false, shown = false;
        QTimer::singleShot(0, [&] {
            Form* f = form();
            shown = Open(f);
            if (!shown) return;
            CloseFromDesktop(*f);
            closed = !Open(f);
            if (!closed) shell.CloseWindow(*f);
        });
        open();
        EXPECT_TRUE(shown) << "the modal window never showed";
        return closed;
    }

    bool SettingsFileWritten() const { return std::filesystem::exists(desktop.dir.Path() / "quillmarsh.ini"); }
};

}  // namespace

TEST_F(DesktopClose, TheHuntWindowUnloadsAndLeavesNoWindowOpen) {
    program.OpenHunt();
    ASSERT_TRUE(Open(program.Game()));
    CloseFromDesktop(*program.Game());
    EXPECT_FALSE(Open(program.Game()));
    EXPECT_FALSE(program.Game()->loaded);
    EXPECT_FALSE(program.Game()->tmrAppear.Enabled()) << "the hunt's timers stop with its window";
    EXPECT_FALSE(Open(program.Score())) << "the desktop's close opens nothing else";
}

TEST_F(DesktopClose, EachModalWindowRunsItsCloseStepAndReturnsToTheHunt) {
    struct Case {
        const char* name;
        std::function<void(Program&)> open;
        std::function<Form*(Program&)> form;
    };
    const Case cases[] = {
        {"About", [](Program& p) { p.Game()->mnuAbout_Click(); }, [](Program& p) -> Form* { return p.About(); }},
        {"scoring", [](Program& p) { p.Game()->sbrStatus_PanelClick(6); },
         [](Program& p) -> Form* { return p.Scoring(); }},
        {"customize", [](Program& p) { p.Game()->mnuGameCustomize_Click(); },
         [](Program& p) -> Form* { return p.Customize(); }},
        {"warden", [](Program& p) { p.ShowWarden(); }, [](Program& p) -> Form* { return p.Warden(); }},
    };
    program.OpenHunt();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(ModalClosedFromDesktop([&] { c.open(program); }, [&] { return c.form(program); }));
        EXPECT_TRUE(Open(program.Game())) << "the hunt goes on";
        EXPECT_TRUE(program.Game()->loaded);
    }
    // The scoring panel is raised again once its window has gone.
    EXPECT_EQ(program.Game()->sbrStatus[5].bevel, Bevel::Raised);
}

TEST_F(DesktopClose, TheCustomizeDialogKeepsItsChangesAndWritesNoFile) {
    program.OpenHunt();
    const i16 tree = program.g.ShowTree;
    ASSERT_TRUE(ModalClosedFromDesktop([&] { program.Game()->mnuGameCustomize_Click(); },
                                       [&]() -> Form* {
                                           if (frmCustomize* c = program.Customize()) {
                                               c->chkTree.checked = !c->chkTree.checked;
                                               c->chkTree_Click();
                                           }
                                           return program.Customize();
                                       }));
    EXPECT_FALSE(SettingsFileWritten());
    EXPECT_NE(program.g.ShowTree, tree) << "a change made stays for the hunt";
}

TEST_F(DesktopClose, TheStartUpScreenAboutBoxReturnsToTheScreen) {
    program.Start();
    ASSERT_TRUE(Open(program.Splash()));
    EXPECT_TRUE(ModalClosedFromDesktop([&] { program.Splash()->cmdAbout_Click(); },
                                       [&]() -> Form* { return program.About(); }));
    ASSERT_TRUE(Open(program.Splash()));
    EXPECT_TRUE(shell.ViewOf(*program.Splash())->Widget()->isVisible());
}

TEST_F(DesktopClose, TheRoadsWindowsCloseOpeningNothing) {
    // Start-up screen, chooser and final score: each closes, nothing opens.
    program.Start();
    CloseFromDesktop(*program.Splash());
    EXPECT_FALSE(Open(program.Splash()));
    EXPECT_FALSE(Open(program.Location()));

    program.ShowLocation();
    program.Location()->optLocation_Click(3);
    CloseFromDesktop(*program.Location());
    EXPECT_FALSE(Open(program.Location()));
    EXPECT_FALSE(Open(program.Game()));
    EXPECT_EQ(program.g.Location, 3) << "the close box keeps the last field clicked";

    program.OpenHunt();
    program.g.HighScore = "9999";  // no new high score to announce
    program.Game()->cmdExit_Click();
    ASSERT_TRUE(Open(program.Score()));
    CloseFromDesktop(*program.Score());
    EXPECT_FALSE(Open(program.Score()));
    EXPECT_FALSE(Open(program.Location()));
    EXPECT_FALSE(SettingsFileWritten()) << "the score window's close writes nothing";
}

TEST_F(DesktopClose, AWindowUnderAModalOneStaysOpen) {
    // As with a close box of a window a modal one disables: nothing happens,
    // and the modal window closes as usual after.
    program.OpenHunt();
    bool gameStayed = false, aboutStayed = false;
    QTimer::singleShot(0, [&] {
        CloseFromDesktop(*program.Game());
        gameStayed =
            Open(program.Game()) && program.Game()->loaded && shell.ViewOf(*program.Game())->Widget()->isVisible();
        aboutStayed = Open(program.About());
        if (program.About()) shell.CloseWindow(*program.About());
    });
    program.Game()->mnuAbout_Click();
    EXPECT_TRUE(gameStayed);
    EXPECT_TRUE(aboutStayed);
    EXPECT_TRUE(Open(program.Game()));
}

TEST_F(DesktopClose, ACloseEventIsJudgedByWhatTheProgramDidNotByItsLook) {
    // The same plain close event, sent as Qt sends the program's own: to a
    // window still open it is the desktop's, and the close step takes the
    // window away; to one the program has closed (Finish Hunt) it goes ahead
    // and changes nothing.
    program.OpenHunt();
    QWidget* hunt = shell.ViewOf(*program.Game())->Widget();
    QCloseEvent fromDesktop;
    ASSERT_FALSE(fromDesktop.spontaneous());
    QApplication::sendEvent(hunt, &fromDesktop);
    EXPECT_FALSE(fromDesktop.isAccepted()) << "the shell, not Qt, takes the window away";
    EXPECT_FALSE(Open(program.Game()));
    EXPECT_FALSE(program.Game()->loaded);

    program.OpenHunt();
    program.g.HighScore = "9999";  // no new high score to announce
    hunt = shell.ViewOf(*program.Game())->Widget();
    program.Game()->cmdExit_Click();
    ASSERT_TRUE(Open(program.Score()));
    QCloseEvent afterFinish;
    QApplication::sendEvent(hunt, &afterFinish);
    EXPECT_TRUE(afterFinish.isAccepted());
    EXPECT_TRUE(Open(program.Score()));
}
