// The hunt window's real widgets, offscreen.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest/QTest>

#include "assets/Assets.h"
#include "hunt/frmGame.h"
#include "platform/PictureCache.h"
#include "platform/QtDesktop.h"
#include "screens/ScreenRes.h"
#include "support/FakeShell.h"
#include "support/ViewFixture.h"
#include "views/hunt/frmGameView.h"

using namespace qm;

namespace {

// Keeps the sounds asked for instead of playing them.
class RecordingSound : public SoundDevice {
  public:
    // File names in the order they were asked for, so tests compare whole sequences, repeats
    // included.
    std::vector<std::string> sounds;
    void PlaySound(const std::string& fileName) override { sounds.push_back(fileName); }
};

class GameView : public ViewFixture<frmGameView, RecordingSound> {
  protected:
    // Sound is turned on before the hunt opens, so the Sound item starts checked and each sound is
    // recorded.
    void SetUp() override {
        ViewFixture::SetUp();
        program.g.SoundOn = kTrue;
        program.OpenHunt();
        ASSERT_NE(view, nullptr);
    }

    // Searches one level down: the actions of each menu on the bar, matched by exact text with its
    // ampersand. Gives the first match, or null if none.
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
    // The window's height is the 518-pixel client area plus the menu bar, so nothing else adds
    // height.
    EXPECT_EQ(view->size(), QSize(640, 518 + view->menuBar()->sizeHint().height()));
    EXPECT_EQ(view->minimumSize(), view->maximumSize()) << "the window must not be resizable";
    EXPECT_EQ(view->windowTitle(), "Quillmarsh");
}

TEST_F(GameView, StatusPanelsShowTheirTextsAndBevels) {
    const QStringList texts{"Dove Limit:  13", "Current Bag:  0", "Shells Left:  25",
                            "Money: $ 0.00",   "Total:  100",     "Score:  0   Bonus:  100"};
    // right carries the pixel after the previous panel. QRect::right() is inclusive, so right() +
    // 1 is where the next panel must start, which tests that the panels sit edge to edge from 0.
    int right = 0;
    for (int i = 0; i < 6; ++i) {
        QLabel* p = view->Panel(i);
        EXPECT_EQ(p->text(), texts[i]);
        EXPECT_EQ(p->accessibleName(), texts[i]);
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
    // Customize and About carry no shortcut, so they compare against an empty QKeySequence.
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

    // F2, pressed as the player presses it, turns sound off and on again.
    ASSERT_TRUE(Activate(view));
    QAction* sound = Action("Sound");
    EXPECT_TRUE(sound->isChecked());
    // A key click with no widget goes to the active window, which is why Activate must succeed
    // first. The shortcut is then resolved as for a real key press.
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_F2);
    EXPECT_FALSE(sound->isChecked());
    EXPECT_EQ(program.g.SoundOn, kFalse);
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_F2);
    EXPECT_TRUE(sound->isChecked());
    EXPECT_EQ(program.g.SoundOn, kTrue);
}

TEST_F(GameView, HighScoreBoxShowsTheBestHunter) {
    program.g.HighScoreName = "Ann";
    program.g.HighScore = "250";
    QString text, title;
    bool opened = false;
    ASSERT_TRUE(Activate(view));
    OpenModal([&] { QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_F5); },
              [&] {
        // F5 gives the test no handle to its box, so it is found as the active modal widget.
        // Accepting it ends its modal loop so OpenModal can return.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        opened = true;
        text = box->text();
        title = box->windowTitle();
        box->accept();
    });
    // F5 opened no box: let the check run now rather than in a later test.
    if (!opened) QCoreApplication::processEvents();
    EXPECT_TRUE(opened) << "F5 opened no box";
    EXPECT_EQ(title, "High Score");
    // The comparison is exact, including the trailing spaces after the name and the blank line
    // between the two lines.
    EXPECT_EQ(text, "Best Hunter: Ann      \n\nHigh Score: 250");
}

TEST_F(GameView, ButtonsFollowTheirModels) {
    EXPECT_EQ(view->BuyButton()->text(), "&Buy Shells");
    EXPECT_FALSE(view->BuyButton()->isEnabled());
    EXPECT_EQ(view->ExitButton()->text(), "&Finish Hunt");
    // Alt+F belongs to the File menu; Alt+B still buys.
    EXPECT_TRUE(view->ExitButton()->shortcut().isEmpty());
    EXPECT_EQ(view->BuyButton()->shortcut(), QKeySequence(Qt::ALT | Qt::Key_B));
    EXPECT_TRUE(view->LoadButton()->isEnabled());
    EXPECT_EQ(view->LoadButton()->accessibleName(), "Load");
    // Geometries are in pixels within the window's client area.
    EXPECT_EQ(view->LoadButton()->geometry(), QRect(357, 447, 37, 34));
    EXPECT_EQ(view->BuyButton()->geometry(), QRect(456, 450, 82, 34));
    // The widget picks up the model's change on SyncAll; the button was disabled above until then.
    program.Game()->cmdBuy.enabled = true;
    shell.SyncAll();
    EXPECT_TRUE(view->BuyButton()->isEnabled());
}

TEST_F(GameView, PressesOnTheFieldReachTheDoveUnderThePointer) {
    frmGame& w = *program.Game();
    HuntState& g = program.g;
    g.DoveFrequency = 0;
    g.WardenChance = 0;
    g.ShellsInGun = 3;
    QWidget* field = view->Field();
    QTest::mouseMove(field, QPoint(100, 100));
    EXPECT_EQ(field->cursor().shape(), Qt::CrossCursor);

    program.random.Script({0.0f, (1500 - 30 + 0.5f) / 3600.0f, 0.25f});
    w.LaunchDove(0);
    // 3000 is pixel 200, so the press at (216, 116) is the centre of the dove's 32-pixel square.
    w.imgDove[0].left = 3000;  // on screen at (200, 100), 32 pixels square
    shell.SyncAll();
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(216, 116));
    EXPECT_EQ(w.imgDove[0].tag, "DEAD");
    EXPECT_EQ(g.Bag, 1);
    EXPECT_EQ(view->Panel(1)->text(), "Current Bag:  1") << "the hit shows at once";

    // The tree shields a dove behind it, and over it the pointer says so.
    w.tmrShotgunDelay.Stop();
    // The shotgun delay was stopped so the earlier shot cannot hold back this press. The unchanged
    // ShotsFired below shows the shielded press fired nothing.
    w.imgTree.visible = true;
    program.random.Script({0.0f, (1500 - 30 + 0.5f) / 3600.0f, 0.25f});
    w.LaunchDove(1);
    w.imgDove[1].left = 7500;  // behind the tree, at (500, 100)
    shell.SyncAll();
    QTest::mouseMove(field, QPoint(516, 116));
    EXPECT_EQ(field->cursor().shape(), Qt::ForbiddenCursor);
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(516, 116));
    EXPECT_EQ(w.imgDove[1].tag, " 200");
    EXPECT_EQ(g.ShotsFired, 1);
}

// Presses go through the window, as the window system delivers them, so Qt
// picks the widget under the point.
namespace {

// Maps the point from `on` into the window and clicks the window itself. Qt's own hit test then
// chooses the receiving child, not the test.
void PressAt(frmGameView* view, QWidget* on, QPoint at, Qt::MouseButton button) {
    QTest::mouseClick(view->windowHandle(), button, {}, on->mapTo(view, at));
}

// The centre is in the widget's parent's coordinates; the targets use it as a point in the field.
QPoint Centre(QWidget* w) { return w->geometry().center(); }

}  // namespace

TEST_F(GameView, PressesOnControlsBelowTheFieldStayWithThem) {
    frmGame& w = *program.Game();
    HuntState& g = program.g;
    g.WardenChance = 0;
    // A gun with two shells, ready, under a crosshair: a press that reached the
    // window would fire (left) or load (right).
    g.ShellsInGun = 2;
    // Two visible shells, the cheater mark and a message are all made visible so each has a widget
    // to press on.
    w.pctShell[0].visible = w.pctShell[1].visible = true;
    w.pctCheater.visible = true;
    w.lblMessage.caption = "Go for a double!";
    w.pctGameOver.Move(3105, 1300);
    w.pctMysteryBonus.Move(3000, 3000);
    w.pointer = Pointer::Crosshair;
    shell.SyncAll();
    QWidget* field = view->Field();
    ASSERT_TRUE(view->Message()->isVisible());
    ASSERT_FALSE(view->BuyButton()->isEnabled());

    struct Target {
        const char* what;
        QPoint at;  // in the field
    };
    // The panels end at pixel 633, so x = 637 lands on the bar and not on a panel.
    const Target targets[] = {
        {"first shell", Centre(view->ShellPicture(0))},          {"second shell", Centre(view->ShellPicture(1))},
        {"cheater mark", Centre(view->CheaterMark())},           {"message", Centre(view->Message())},
        {"disabled Buy Shells", Centre(view->BuyButton())},      {"status panel 1", Centre(view->Panel(0))},
        {"status bar right of the panels", QPoint(637, 504)},    {"game over", QPoint(Px(3105) + 20, Px(1300) + 10)},
        {"mystery bonus", QPoint(Px(3000) + 20, Px(3000) + 10)},
    };
    for (const Target& t : targets) {
        // All three buttons are tried, since left fires and right loads. Each press is undone
        // before the next, so one stray press cannot mask or cause a later failure.
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            PressAt(view, field, t.at, b);
            EXPECT_EQ(g.ShotsFired, 0) << t.what << " button " << b;
            EXPECT_EQ(g.ShellsInGun, 2) << t.what << " button " << b;
            EXPECT_FALSE(w.tmrShotgunDelay.Enabled()) << t.what << " button " << b;
            // Back to a ready gun, whatever went wrong.
            g.ShotsFired = 0;
            g.ShellsInGun = 2;
            w.pctShell[0].visible = w.pctShell[1].visible = true;
            w.tmrShotgunDelay.Stop();
            w.pointer = Pointer::Crosshair;
            shell.SyncAll();
        }
    }
    EXPECT_TRUE(w.pctShell[0].visible && w.pctShell[1].visible);

    // Where nothing lies, the window takes the press and the gun fires.
    PressAt(view, field, QPoint(100, 100), Qt::LeftButton);
    EXPECT_EQ(g.ShotsFired, 1);
    EXPECT_EQ(g.ShellsInGun, 1);
    // The load button takes its own click: one load, no shot.
    w.tmrShotgunDelay.Stop();
    shell.SyncAll();
    // The press lands on the button, so the gun goes from 1 to 2 shells while ShotsFired stays at
    // 1.
    PressAt(view, field, Centre(view->LoadButton()), Qt::LeftButton);
    EXPECT_EQ(g.ShellsInGun, 2);
    EXPECT_EQ(g.ShotsFired, 1);
}

TEST_F(GameView, ABlankMessageCoversNothing) {
    // The point is 5 pixels inside the label's top-left corner, taken from its model position in
    // twips.
    const QPoint at(Px(program.Game()->lblMessage.left) + 5, Px(program.Game()->lblMessage.top) + 5);
    program.Game()->lblMessage.caption = "GREAT SHOOTING!";
    shell.SyncAll();
    EXPECT_EQ(view->Field()->childAt(at), view->Message());
    // With an empty caption the label no longer claims the point, so childAt finds no child there.
    program.Game()->lblMessage.caption = "";
    shell.SyncAll();
    // The window's own surface is there again.
    EXPECT_EQ(view->Field()->childAt(at), nullptr);
}

TEST_F(GameView, ADoubleClickOnTheFieldIsOnePress) {
    HuntState& g = program.g;
    program.Game()->pointer = Pointer::Crosshair;
    shell.SyncAll();
    // An empty gun clicks without blocking the gun, so each press that reaches
    // the window counts: the double click's second press must not.
    const QPoint at = view->Field()->mapTo(view, QPoint(100, 100));
    // Qt reports a double click as a press, a release, a double-click event and a release. Only
    // the first press may reach the gun, giving one click sound.
    QTest::mouseDClick(view->windowHandle(), Qt::LeftButton, {}, at);
    EXPECT_EQ(sound.sounds, (std::vector<std::string>{"click.wav"}));
    EXPECT_EQ(g.ShotsFired, 0);
    // A press well after the double click is a press of its own.
    QTest::mouseClick(view->windowHandle(), Qt::LeftButton, {}, at, QApplication::doubleClickInterval() + 50);
    EXPECT_EQ(sound.sounds, (std::vector<std::string>{"click.wav", "click.wav"}));
}

TEST_F(GameView, ControlsBelowTheFieldShowTheArrow) {
    QTest::mouseMove(view->Field(), QPoint(120, 110));
    ASSERT_EQ(view->Field()->cursor().shape(), Qt::CrossCursor);
    // Every widget below the field keeps the arrow even after the field showed the crosshair.
    QWidget* controls[] = {view->LoadButton(),    view->BuyButton(),   view->ExitButton(),
                           view->StatusBar(),     view->Panel(0),      view->Panel(5),
                           view->ShellPicture(0), view->CheaterMark(), view->Message()};
    for (QWidget* c : controls) EXPECT_EQ(c->cursor().shape(), Qt::ArrowCursor) << c->accessibleName().toStdString();
}

TEST(SystemFont, HeightFollowsTheDesktopsTextScaling) {
    struct Case {
        double dpi;
        int height;
        const char* fontClass;
    };
    // The heights are a sixth of the dpi: 96 gives 16, 120 gives 20, 144 gives 24, and 0 gives 0.
    // Heights 16 and 0 give "VGA"; 20 and 24 give "8514".
    for (Case c : {Case{96, 16, "VGA"}, Case{120, 20, "8514"}, Case{144, 24, "8514"}, Case{0, 0, "VGA"}}) {
        EXPECT_EQ(QtDesktop::FontHeightAtDpi(c.dpi), c.height) << c.dpi;
        FakeDesktop desktop;
        desktop.fontHeight = QtDesktop::FontHeightAtDpi(c.dpi);
        EXPECT_EQ(FontClass(desktop), c.fontClass) << c.dpi;
    }
}
