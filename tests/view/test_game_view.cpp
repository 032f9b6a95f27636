// The hunt window's real widgets, offscreen.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include "Assets.h"
#include "../support/FakeShell.h"
#include "../support/ViewShell.h"
#include "screens/ScreenRes.h"
#include "app/QtShell.h"
#include "hunt/Program.h"
#include "hunt/frmGame.h"
#include "hunt/frmGameView.h"

using namespace qm;

namespace {

// The view factory is registered before the hunt opens, so OpenHunt builds the hunt window's view
// through it and leaves it in `view`; SetUp fails if no view was built.
class GameView : public ::testing::Test {
protected:
    ViewShell shell;
    Program program{shell};
    frmGameView* view = nullptr;

    void SetUp() override {
        // Registration must come before OpenHunt below, or the window would open without this
        // factory and `view` would stay null.
        shell.RegisterView("frmGame", [this](Form& f) {
            view = new frmGameView(static_cast<frmGame&>(f), shell);
            return view;
        });
        // The Sound menu test relies on this: its check mark starts ticked because the hunt starts
        // with sound on.
        program.g.SoundOn = kTrue;
        program.OpenHunt();
        ASSERT_NE(view, nullptr);
    }
    // Closing the hunt window lets the shell release its view; ViewShell's destructor then runs
    // the deferred deletes.
    void TearDown() override { shell.CloseWindow(*program.game); }

    // Looks one level down only, through each menu bar entry's own menu, and matches the exact
    // text including any ampersand; returns null when no item matches.
    QAction* Action(const QString& text) {
        for (QAction* menu : view->menuBar()->actions())
            for (QAction* a : menu->menu()->actions())
                if (a->text() == text) return a;
        return nullptr;
    }
};

}  // namespace

TEST_F(GameView, ClientAreaIs640By518BelowTheMenuBar) {
    EXPECT_EQ(view->centralWidget()->size(), QSize(640, 518));
    // The window is the fixed client area plus the menu bar's preferred height: a 24-pixel bar
    // would give 518 + 24 = 542.
    EXPECT_EQ(view->size(), QSize(640, 518 + view->menuBar()->sizeHint().height()));
    EXPECT_EQ(view->minimumSize(), view->maximumSize()) << "the window must not be resizable";
    EXPECT_EQ(view->windowTitle(), "Quillmarsh");
}

TEST_F(GameView, StatusPanelsShowTheirTextsAndBevels) {
    const QStringList texts{"Dove Limit:  13", "Current Bag:  0", "Shells Left:  25",
                            "Money: $ 0.00",   "Total:  100",     "Score:  0   Bonus:  100"};
    // `right` holds the column just past the previous panel, so each panel must start exactly
    // where the last one ended, with no gap or overlap; QRect::right() is inclusive, hence the +
    // 1.
    int right = 0;
    for (int i = 0; i < 6; ++i) {
        QLabel* p = view->Panel(i);
        EXPECT_EQ(p->text(), texts[i]);
        EXPECT_EQ(p->accessibleName(), texts[i]);
        // Only the sixth panel, the score and bonus, is raised; the first five are sunken.
        EXPECT_EQ(p->frameShadow(), i == 5 ? QFrame::Raised : QFrame::Sunken) << i;
        EXPECT_EQ(p->geometry().top(), 490);
        EXPECT_EQ(p->height(), 28);
        EXPECT_EQ(p->geometry().left(), right);
        right = p->geometry().right() + 1;
    }
    EXPECT_EQ(right, 633);  // 9500 twips
    // The whole text fits the panel.
    for (int i = 0; i < 6; ++i)
        EXPECT_LE(view->Panel(i)->fontMetrics().horizontalAdvance(texts[i]) + 6, view->Panel(i)->width()) << i;
}

TEST_F(GameView, MenusCarryTheirShortcutsAndCheckMark) {
    struct Item {
        QString text;
        QKeySequence key;
    };
    // An empty QKeySequence means the item must have no shortcut at all.
    for (const Item& it : {Item{"E&xit", QKeySequence(Qt::Key_F4)}, Item{"Sound", QKeySequence(Qt::Key_F2)},
                           Item{"High Score", QKeySequence(Qt::Key_F5)}, Item{"&Customize", QKeySequence()},
                           Item{"&Read Me", QKeySequence(Qt::Key_F1)}, Item{"&About", QKeySequence()}}) {
        QAction* a = Action(it.text);
        ASSERT_NE(a, nullptr) << it.text.toStdString();
        EXPECT_EQ(a->shortcut(), it.key) << it.text.toStdString();
    }
    QStringList menus;
    for (QAction* m : view->menuBar()->actions()) menus << m->text();
    EXPECT_EQ(menus, (QStringList{"&File", "&Game", "&Help"}));

    // Each trigger must flip the check mark and the hunt's SoundOn together, in both directions.
    QAction* sound = Action("Sound");
    EXPECT_TRUE(sound->isChecked());
    sound->trigger();
    EXPECT_FALSE(sound->isChecked());
    EXPECT_EQ(program.g.SoundOn, kFalse);
    sound->trigger();
    EXPECT_TRUE(sound->isChecked());
    EXPECT_EQ(program.g.SoundOn, kTrue);
}

TEST_F(GameView, HighScoreBoxShowsTheBestHunter) {
    program.g.HighScoreName = "Ann";
    program.g.HighScore = "250";
    QString text, title;
    // The message box is modal and trigger() below does not return until it closes, so this
    // zero-delay timer fires inside the box's own loop, reads it and accepts it to let trigger()
    // return.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        text = box->text();
        title = box->windowTitle();
        box->accept();
    });
    Action("High Score")->trigger();
    EXPECT_EQ(title, "High Score");
    // The expected text keeps the blanks after the name and the blank line before the score.
    EXPECT_EQ(text, "Best Hunter: Ann      \n\nHigh Score: 250");
}

TEST_F(GameView, ButtonsFollowTheirModels) {
    EXPECT_EQ(view->BuyButton()->text(), "&Buy Shells");
    EXPECT_FALSE(view->BuyButton()->isEnabled());
    EXPECT_EQ(view->ExitButton()->text(), "&Finish Hunt");
    // Alt+F belongs to the File menu; Alt+B still buys.
    EXPECT_TRUE(view->ExitButton()->shortcut().isEmpty());
    // The Buy button alone keeps an Alt shortcut, taken from the & in its text.
    EXPECT_EQ(view->BuyButton()->shortcut(), QKeySequence(Qt::ALT | Qt::Key_B));
    EXPECT_TRUE(view->LoadButton()->isEnabled());
    EXPECT_EQ(view->LoadButton()->accessibleName(), "Load");
    EXPECT_EQ(view->LoadButton()->geometry(), QRect(357, 447, 37, 34));
    EXPECT_EQ(view->BuyButton()->geometry(), QRect(456, 450, 82, 34));
    // The model's enabled flag reaches the widget only when the shell syncs.
    program.game->cmdBuy.enabled = true;
    shell.SyncAll();
    EXPECT_TRUE(view->BuyButton()->isEnabled());
}

TEST_F(GameView, PressesOnTheFieldReachTheDoveUnderThePointer) {
    frmGame& w = *program.game;
    HuntState& g = program.g;
    // With frequency and warden chance at zero no other dove or warden appears, so only the doves
    // launched here are on the field.
    g.DoveFrequency = 0;
    g.WardenChance = 0;
    g.ShellsInGun = 3;
    QWidget* field = view->Field();
    QTest::mouseMove(field, QPoint(100, 100));
    EXPECT_EQ(field->cursor().shape(), Qt::CrossCursor);

    // The scripted random values fix what LaunchDove draws; the dove's left edge is then set
    // directly.
    program.random.Script({0.0f, (1500 - 30 + 0.5f) / 3600.0f, 0.25f});
    w.LaunchDove(0);
    w.imgDove[0].left = 3000;  // on screen at (200, 100), 32 pixels square
    shell.SyncAll();
    // (216, 116) is the centre of the 32-pixel dove square whose corner is at (200, 100): 200 + 16
    // and 100 + 16.
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(216, 116));
    EXPECT_EQ(w.imgDove[0].tag, "DEAD");
    EXPECT_EQ(g.Bag, 1);
    EXPECT_EQ(view->Panel(1)->text(), "Current Bag:  1") << "the hit shows at once";

    // The tree shields a dove behind it, and over it the pointer says so.
    w.tmrShotgunDelay.Stop();
    w.imgTree.visible = true;
    program.random.Script({0.0f, (1500 - 30 + 0.5f) / 3600.0f, 0.25f});
    w.LaunchDove(1);
    w.imgDove[1].left = 7500;  // behind the tree, at (500, 100)
    shell.SyncAll();
    QTest::mouseMove(field, QPoint(516, 116));
    EXPECT_EQ(field->cursor().shape(), Qt::ForbiddenCursor);
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(516, 116));
    // A click on a dove behind the tree does not mark it DEAD, and after both clicks ShotsFired is
    // 1.
    EXPECT_EQ(w.imgDove[1].tag, " 200");
    EXPECT_EQ(g.ShotsFired, 1);
}

// FontHeightAtDpi is checked on its own, giving one sixth of the DPI (96 gives 16, 144 gives 24)
// and 0 for 0; each height then goes through a FakeShell to FontClass, which must name "VGA" for
// 16 and 0 and "8514" for 20 and 24.
TEST(SystemFont, HeightFollowsTheDesktopsTextScaling) {
    struct Case {
        double dpi;
        int height;
        const char* fontClass;
    };
    for (Case c : {Case{96, 16, "VGA"}, Case{120, 20, "8514"}, Case{144, 24, "8514"}, Case{0, 0, "VGA"}}) {
        EXPECT_EQ(QtShell::FontHeightAtDpi(c.dpi), c.height) << c.dpi;
        FakeShell desktop;
        desktop.fontHeight = QtShell::FontHeightAtDpi(c.dpi);
        EXPECT_EQ(FontClass(desktop), c.fontClass) << c.dpi;
    }
}
