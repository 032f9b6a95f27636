// The customize dialog's real widgets, offscreen, over a running hunt.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QStyle>
#include <QtTest/QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <variant>
#include <vector>

#include "assets/Assets.h"
#include "hunt/frmGame.h"
#include "run/IniFile.h"
#include "settings/frmCustomize.h"
#include "support/ViewFixture.h"
#include "views/hunt/frmGameView.h"
#include "views/settings/frmCustomizeView.h"

using namespace qm;

namespace {

// Every test opens a hunt at location 2 and then the customize dialog through the game menu; the
// fixture points `view` at each dialog view as it is made.
class CustomizeView : public ViewFixture<frmCustomizeView> {
  protected:
    void SetUp() override {
        ViewFixture::SetUp();
        program.g.Location = 2;  // 1500 ms: the appear slider shows 2
        program.OpenHunt();
    }

    // Opens the dialog and runs `act` on it while it is open, then closes it.
    void WhileOpen(const std::function<void()>& act) {
        // mnuGameCustomize_Click does not return until the dialog closes; the second lambda runs
        // inside the dialog's own event loop, which is why it must close the dialog itself.
        OpenModal([&] { program.Game()->mnuGameCustomize_Click(); },
                  [&] {
            act();
            // If `act` stops early on a fatal assertion, this click never happens and OpenModal
            // closes the dialog instead, recording a failure only when none was recorded already.
            view->cmdReturn->click();
        });
    }

    // True while the customize form exists and the shell still holds a view for it; the Return
    // test polls it to see the dialog go.
    bool Open() { return program.Customize() && shell.ViewOf(*program.Customize()) != nullptr; }
};

}  // namespace

TEST_F(CustomizeView, OpensWithTheHuntsValuesAndNoNotification) {
    WhileOpen([&] {
        EXPECT_EQ(view->sldDoveAppear->value(), 2);
        EXPECT_EQ(view->txtAppear->text(), "2");
        EXPECT_EQ(program.g.AppearInterval, 1500);
        EXPECT_EQ(view->txtFrequency->text(), "Extremely often");
        EXPECT_EQ(view->txtWarden->text(), " 20%");
        EXPECT_EQ(view->txtLimit->text(), " 13");
        EXPECT_EQ(view->txtLimit->maxLength(), 3);
        EXPECT_TRUE(view->chkPlugged->isChecked());
        EXPECT_EQ(view->sldNumDoves->tickInterval(), 1);
        EXPECT_EQ(view->sldDoveAppear->minimum(), 1);
        EXPECT_EQ(view->sldDoveAppear->maximum(), 30);
        EXPECT_EQ(view->windowTitle(), "Customize Quillmarsh");
    });
}

TEST_F(CustomizeView, SlidersFollowKeysAndTheMouse) {
    WhileOpen([&] {
        view->sldNumDoves->setFocus();
        // Right is one step, 6 to 7, from the start shown as "Extremely often"; PageUp from 7
        // stops at the maximum 10; Home goes to the minimum 0, and each value has its word.
        QTest::keyClick(view->sldNumDoves, Qt::Key_Right);
        EXPECT_EQ(program.g.DoveFrequency, 7);
        EXPECT_EQ(view->txtFrequency->text(), "Getting out of hand");
        QTest::keyClick(view->sldNumDoves, Qt::Key_PageUp);
        EXPECT_EQ(program.g.DoveFrequency, 10);
        EXPECT_EQ(view->txtFrequency->text(), "Always");
        QTest::keyClick(view->sldNumDoves, Qt::Key_Home);
        EXPECT_EQ(program.g.DoveFrequency, 0);
        EXPECT_EQ(view->txtFrequency->text(), "Never");

        // PageUp moves the appear slider from 2 to 7; the setting becomes 7000 ms and the game's
        // appear timer takes the new interval at once, and one Left gives 6 and 6000 ms.
        QTest::keyClick(view->sldDoveAppear, Qt::Key_PageUp);
        EXPECT_EQ(program.g.AppearInterval, 7000);
        EXPECT_EQ(program.Game()->tmrAppear.Interval(), 7000);
        EXPECT_EQ(view->txtAppear->text(), "7");
        QTest::keyClick(view->sldDoveAppear, Qt::Key_Left);
        EXPECT_EQ(program.g.AppearInterval, 6000);

        // A click on the track beside the thumb is a page step (the slider's own
        // mouse action, triggered directly: offscreen mouse clicks do not reach
        // the style's track hit-test); dragging sets the position.
        QSlider* w = view->sldGameWarden;
        // The warden slider starts at 2, shown " 20%", and a page step lands on 7, " 70%": each
        // step of the slider is ten percent.
        w->triggerAction(QAbstractSlider::SliderPageStepAdd);
        EXPECT_EQ(program.g.WardenChance, 7);
        EXPECT_EQ(view->txtWarden->text(), " 70%");
        // Holding the slider down around the position change plays out a drag; the setting is
        // checked after the release.
        w->setSliderDown(true);
        w->setSliderPosition(9);  // a drag of the thumb
        w->setSliderDown(false);
        EXPECT_EQ(program.g.WardenChance, 9);
        QTest::keyClick(w, Qt::Key_End);
        EXPECT_EQ(program.g.WardenChance, 10);
        EXPECT_EQ(view->txtWarden->text(), " 100%");
    });
    EXPECT_FALSE(program.Game()->pctCheater.visible) << "every slider ended harder than it began";
}

// Every frequency word shows whole beside its slider, in whatever face the
// box was given: a cut word ("ordering on baite") reads as nonsense.
TEST_F(CustomizeView, EveryFrequencyWordShowsWhole) {
    WhileOpen([&] {
        QLineEdit* box = view->txtFrequency;
        // Sets every value from 0 to 10 directly and checks each word against FrequencyWord,
        // against the box's width, and the box against its frame.
        for (int v = 0; v <= 10; ++v) {
            view->sldNumDoves->setValue(v);
            const QString word = box->text();
            EXPECT_EQ(word.toStdString(), frmCustomize::FrequencyWord(v));
            // The word's width plus 4 pixels must fit inside the box.
            EXPECT_LE(box->fontMetrics().horizontalAdvance(word) + 2 * 2, box->width())
                << "\"" << word.toStdString() << "\" is cut in a box " << box->width() << " pixels wide";
            EXPECT_LE(box->geometry().right(), box->parentWidget()->width()) << "the box stays inside its frame";
        }
    });
}

// An assistive tool's Toggle on a check box reaches the hunt just as a click
// does: the box on screen and the setting never differ.
TEST_F(CustomizeView, CheckBoxesFollowAnAssistiveToggle) {
    WhileOpen([&] {
        struct Case {
            QCheckBox* box;
            const i16* setting;
        };
        // Two rounds, so each box is toggled on and then off again and both directions are
        // checked; after each round the game's tree image must match the tree box.
        for (int round = 0; round < 2; ++round) {  // on, then off again
            for (auto [box, setting] :
                 {Case{view->chkShotgun, &program.g.ShowShotgun}, Case{view->chkShowEject, &program.g.ShowEject},
                  Case{view->chkTree, &program.g.ShowTree}}) {
                const bool before = box->isChecked();
                QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box);
                ASSERT_TRUE(a && a->actionInterface());
                // The toggle goes through Qt's accessibility action interface, not a mouse event,
                // so the view must follow the box's own change of state and not only a click.
                a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
                EXPECT_NE(box->isChecked(), before) << box->text().toStdString();
                // A pointer to each i16 setting lets one table check three fields; the setting
                // holds kTrue or kFalse to match the box.
                EXPECT_EQ(*setting, box->isChecked() ? kTrue : kFalse)
                    << box->text().toStdString() << " shows one thing and the hunt holds another";
            }
            EXPECT_EQ(program.Game()->imgTree.visible, view->chkTree->isChecked());
        }
    });
}

TEST_F(CustomizeView, TypedNumbersAndCheckBoxesActAtOnce) {
    WhileOpen([&] {
        view->txtLimit->selectAll();
        // selectAll first makes the typing replace " 13"; "3.5" stores 4.
        QTest::keyClicks(view->txtLimit, "3.5");
        EXPECT_EQ(program.g.DoveLimit, 4);
        view->txtPrice->selectAll();
        // "9e9" fills the three-character bound, so the "x" is refused; the price stays 9, the
        // last number that fit.
        QTest::keyClicks(view->txtPrice, "9e9x");  // the fourth character does not go in
        EXPECT_EQ(view->txtPrice->text(), "9e9");
        EXPECT_EQ(program.g.BoxPrice, 9) << "the last number that fit stays";
        // The click lands 5 pixels from the left at mid height, on the box's indicator.
        QTest::mouseClick(view->chkTree, Qt::LeftButton, {}, QPoint(5, view->chkTree->height() / 2));
        EXPECT_EQ(program.g.ShowTree, kTrue);
        EXPECT_TRUE(program.Game()->imgTree.visible);
    });
}

// The three-character bound limits typing only: a value set elsewhere shows
// whole, and the view leaves a box alone while the player works in it.
TEST_F(CustomizeView, NumberBoxesShowLongValuesWholeAndKeepThePlayersCursor) {
    // Shown with a leading blank, 100 and 999 take four characters, over the box's three-character
    // typing bound; -10 takes three.
    program.g.ShellsPerBox = 100;
    program.g.DoveLimit = -10;
    program.g.BoxPrice = 999;
    WhileOpen([&] {
        EXPECT_EQ(view->txtShells->text(), " 100");
        EXPECT_EQ(view->txtLimit->text(), "-10");
        EXPECT_EQ(view->txtPrice->text(), " 999");
        for (QLineEdit* box : {view->txtLimit, view->txtShells, view->txtPrice}) {
            // The allowance is the style's frame width plus two pixels, on each side, so a style
            // with a wider frame needs a wider box.
            const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
            EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()) + 2 * (frame + 2), box->width())
                << box->accessibleName().toStdString() << " is too narrow to show " << box->text().toStdString();
        }

        // The pump refreshes the dialog many times a second; the player's
        // selection and cursor outlive every refresh.
        view->txtShells->setSelection(1, 2);
        // SyncAll plays the pump's refresh; the selected "10" and the text must come through it
        // unchanged.
        shell.SyncAll();
        EXPECT_EQ(view->txtShells->text(), " 100");
        EXPECT_EQ(view->txtShells->selectedText(), "10");

        // A full box takes no more characters; typing over a selection works.
        view->txtShells->setCursorPosition(4);
        QTest::keyClicks(view->txtShells, "5");
        EXPECT_EQ(view->txtShells->text(), " 100");
        EXPECT_EQ(program.g.ShellsPerBox, 100);
        view->txtShells->setSelection(1, 2);
        // Typing "2" over the selected "10" leaves " 20", three characters, and stores 20.
        QTest::keyClicks(view->txtShells, "2");
        EXPECT_EQ(view->txtShells->text(), " 20");
        EXPECT_EQ(program.g.ShellsPerBox, 20);
        // Shortened by the player, the box holds three characters again.
        view->txtShells->selectAll();
        // With all selected, the typed text replaces " 20", and the bound lets only "123" of
        // "1234" in.
        QTest::keyClicks(view->txtShells, "1234");
        EXPECT_EQ(view->txtShells->text(), "123");
        EXPECT_EQ(program.g.ShellsPerBox, 123);
        view->txtShells->setCursorPosition(1);
        // While the text still matches the setting, a refresh must leave the player's caret where
        // it is.
        shell.SyncAll();
        EXPECT_EQ(view->txtShells->cursorPosition(), 1);

        // A value changed from outside the box does show.
        program.Customize()->txtShells = " 30";
        shell.SyncAll();
        EXPECT_EQ(view->txtShells->text(), " 30");
    });
    // The value last typed stays after the dialog closes; the " 30" written into the form did not
    // become the setting.
    EXPECT_EQ(program.g.ShellsPerBox, 123);

    // Reopened, the dialog shows what the setting holds, in full.
    program.g.ShellsPerBox = 100;
    // Reopening makes a new view, and `view` now points at it; it must show 100 whole although the
    // last edit in the old view was three characters.
    WhileOpen([&] { EXPECT_EQ(view->txtShells->text(), " 100"); });
}

// "&Return" alone writes the settings file and closes the dialog, and Enter
// is not a way to press it: the dialog has no default button. Keys go to the
// active dialog's focus widget, as a player's do; Space and the access key
// still press the button.
TEST_F(CustomizeView, EnterChangesNothingOnlyReturnWritesTheFile) {
    using Control = QWidget* (*)(frmCustomizeView&);
    // Each case gives the focused control, the key with its modifiers, and whether the dialog
    // should close; a control is found through a function because each opening makes a new view.
    struct Case {
        const char* what;
        Control control;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool closes;
    };
    const Control limit = [](frmCustomizeView& v) -> QWidget* { return v.txtLimit; };
    const Control price = [](frmCustomizeView& v) -> QWidget* { return v.txtPrice; };
    const Control appear = [](frmCustomizeView& v) -> QWidget* { return v.sldDoveAppear; };
    const Control shotgun = [](frmCustomizeView& v) -> QWidget* { return v.chkShotgun; };
    const Control button = [](frmCustomizeView& v) -> QWidget* { return v.cmdReturn; };
    const Case cases[] = {
        {"Return in a number box", limit, Qt::Key_Return, {}, false},
        {"keypad Enter in a number box", price, Qt::Key_Enter, Qt::KeypadModifier, false},
        {"Return on a slider", appear, Qt::Key_Return, {}, false},
        {"keypad Enter on a check box", shotgun, Qt::Key_Enter, Qt::KeypadModifier, false},
        {"Return on the button itself", button, Qt::Key_Return, {}, false},
        {"keypad Enter on the button itself", button, Qt::Key_Enter, Qt::KeypadModifier, false},
        {"Space on the button", button, Qt::Key_Space, {}, true},
        {"its access key from a number box", limit, Qt::Key_R, Qt::AltModifier, true},
    };
    // What a player could see change in the dialog.
    auto face = [](frmCustomizeView& v) {
        // Gathers everything a player could see change: the three number boxes, the three slider
        // positions and the five check boxes, as strings so a difference prints whole.
        QStringList f{v.txtLimit->text(), v.txtShells->text(), v.txtPrice->text()};
        for (QSlider* s : {v.sldNumDoves, v.sldDoveAppear, v.sldGameWarden}) f << QString::number(s->value());
        for (QCheckBox* c : {v.chkShotgun, v.chkShowEject, v.chkTree, v.chkPlugged, v.chkSlowDoves})
            f << (c->isChecked() ? "on" : "off");
        return f;
    };
    // The path comes from the desktop, whose program folder is the fixture's temporary one.
    const std::filesystem::path file = SettingsPath(desktop);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With the file removed first, each case tells whether it was written during that case
        // alone; the two settings are reset so the click below always turns the shotgun box off.
        std::filesystem::remove(file);
        program.g.ShowShotgun = kTrue;
        program.g.DoveLimit = 13;
        bool closed = false;
        OpenModal([&] { program.Game()->mnuGameCustomize_Click(); },
                  [&] {
            // Keys sent to a null widget go to the active window's focus widget, so the dialog
            // must be the active window first.
            ASSERT_TRUE(Activate(view));
            for (auto* b : view->findChildren<QPushButton*>()) {
                EXPECT_FALSE(b->isDefault()) << b->text().toStdString() << " is drawn as a default button";
                EXPECT_FALSE(b->autoDefault()) << b->text().toStdString() << " becomes the default on focus";
            }
            // Shotgun starts on, so this click turns it off and a written file must hold
            // SHOWSHOTGUN=False.
            view->chkShotgun->click();  // a change the file carries
            QWidget* w = c.control(*view);
            w->setFocus(Qt::TabFocusReason);
            if (w == view->txtLimit) {
                // Ctrl+A and "7" replace the limit, so the Alt+R case checks that a number typed
                // just before the access key is kept.
                QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(static_cast<QWidget*>(nullptr), "7");
            }
            ASSERT_EQ(QApplication::focusWidget(), w);
            const QStringList before = face(*view);
            QTest::keyClick(static_cast<QWidget*>(nullptr), c.key, c.modifiers);
            // An access key presses its button after a short animation.
            closed = QTest::qWaitFor([&] { return !Open(); }, 300);
            // Once the dialog is gone there is no view to inspect; otherwise nothing visible may
            // have changed and no file may exist, and the test closes the dialog with Return,
            // which writes the file after `closed` was already recorded as false.
            if (closed) return;
            EXPECT_EQ(face(*view), before);
            EXPECT_FALSE(std::filesystem::exists(file)) << "the settings file was written with the dialog open";
            view->cmdReturn->click();
        });
        EXPECT_EQ(closed, c.closes);
        // Only the closing cases read the file: in the others it was written by the test's own
        // click.
        if (!c.closes) continue;
        ASSERT_TRUE(std::filesystem::exists(file)) << "the settings file was not written";
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_NE(text.str().find("SHOWSHOTGUN=False"), std::string::npos) << text.str();
    }
    // Every case sets DoveLimit back to 13; the 7 comes from the last case, the access key pressed
    // from the limit box.
    EXPECT_EQ(program.g.DoveLimit, 7) << "the number typed before the access key stays";
}

// A box the program filled with more than three characters (" 100") shows them
// whole; the player may shorten it by deleting, but no edit, typed or pasted,
// leaves it longer than three characters.
TEST_F(CustomizeView, NoEditLeavesANumberBoxLongerThanThree) {
    using Act = std::function<void(QLineEdit*)>;
    // Builds an action that selects `length` characters from `start`, or with a length of 0 only
    // puts the caret at `start`, and then runs `then`.
    auto select = [](int start, int length, Act then) {
        return [=](QLineEdit* box) {
            if (length > 0) box->setSelection(start, length);
            else box->setCursorPosition(start);
            then(box);
        };
    };
    auto type = [](const char* keys) { return [=](QLineEdit* box) { QTest::keyClicks(box, keys); }; };
    auto key = [](Qt::Key k) { return [=](QLineEdit* box) { QTest::keyClick(box, k); }; };
    // The text goes through the clipboard and Ctrl+V, so the box's own paste and its length bound
    // both apply.
    auto paste = [](const char* text) {
        return [=](QLineEdit* box) {
            QApplication::clipboard()->setText(text);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        };
    };
    // Chains two actions for the edits done in two steps.
    auto then = [](Act first, Act second) {
        return [=](QLineEdit* box) {
            first(box);
            second(box);
        };
    };
    struct Case {
        const char* what;
        // Member pointers let one table reach any of the three boxes and the setting it edits.
        QLineEdit* frmCustomizeView::*box;
        i16 HuntState::*setting;
        i16 shown;
        Act act;
        const char* text;
        i16 stored;
    };
    // Each case starts from a value shown longer than three characters; an edit that would leave
    // it longer is refused, as a digit over the blank of " 100" leaves " 100", while deleting the
    // blank gives "100" and backspacing the last digit gives " 10".
    const Case cases[] = {
        {"a digit over the blank", &frmCustomizeView::txtShells, &HuntState::ShellsPerBox, 100, select(0, 1, type("9")),
         " 100", 100},
        {"a minus over the blank", &frmCustomizeView::txtPrice, &HuntState::BoxPrice, 100, select(0, 1, type("-")),
         " 100", 100},
        {"a minus over the blank, then a digit", &frmCustomizeView::txtPrice, &HuntState::BoxPrice, 100,
         then(select(0, 1, type("-")), select(1, 1, type("9"))), " 100", 100},
        {"a digit before the blank", &frmCustomizeView::txtLimit, &HuntState::DoveLimit, 100, select(0, 0, type("5")),
         " 100", 100},
        {"a digit over a digit", &frmCustomizeView::txtShells, &HuntState::ShellsPerBox, 1000, select(1, 1, type("5")),
         " 1000", 1000},
        {"a digit over two digits of five characters", &frmCustomizeView::txtShells, &HuntState::ShellsPerBox, 1000,
         select(1, 2, type("5")), " 1000", 1000},
        {"a paste over the blank", &frmCustomizeView::txtShells, &HuntState::ShellsPerBox, 100,
         select(0, 1, paste("9")), " 100", 100},
        {"a long paste over it all, cut to fit", &frmCustomizeView::txtShells, &HuntState::ShellsPerBox, 100,
         select(0, 4, paste("12345")), "123", 123},
        {"a short paste over it all", &frmCustomizeView::txtShells, &HuntState::ShellsPerBox, 100,
         select(0, 4, paste("12")), "12", 12},
        {"a digit over two digits", &frmCustomizeView::txtShells, &HuntState::ShellsPerBox, 100,
         select(1, 2, type("2")), " 20", 20},
        {"the blank deleted", &frmCustomizeView::txtShells, &HuntState::ShellsPerBox, 100,
         select(0, 1, key(Qt::Key_Delete)), "100", 100},
        {"the last digit backspaced", &frmCustomizeView::txtShells, &HuntState::ShellsPerBox, 100,
         select(4, 0, key(Qt::Key_Backspace)), " 10", 10},
        {"one digit deleted of five characters", &frmCustomizeView::txtShells, &HuntState::ShellsPerBox, 1000,
         select(1, 1, key(Qt::Key_Delete)), " 000", 0},
        {"the blank deleted, then a digit typed", &frmCustomizeView::txtShells, &HuntState::ShellsPerBox, 100,
         then(select(0, 1, key(Qt::Key_Delete)), select(0, 0, type("9"))), "100", 100},
        {"the blank deleted, then a long paste", &frmCustomizeView::txtShells, &HuntState::ShellsPerBox, 100,
         then(select(0, 1, key(Qt::Key_Delete)), select(0, 3, paste("4567"))), "456", 456},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the dialog opens, the value shows with a leading blank, 1000 as " 1000"; the
        // assertion below confirms that starting text.
        program.g.*c.setting = c.shown;
        WhileOpen([&] {
            QLineEdit* box = view->*c.box;
            ASSERT_EQ(box->text(), QString(" %1").arg(c.shown));
            box->setFocus();
            c.act(box);
            EXPECT_EQ(box->text().toStdString(), c.text);
            EXPECT_EQ(program.g.*c.setting, c.stored);
        });
    }
}

// A player's keys in a number box land where the caret is, and undo steps
// back through them; the keys go to the active dialog's focus widget.
TEST_F(CustomizeView, NumberBoxKeysLandAtTheCaretAndUndo) {
    // Key, Paste and MenuPaste wrap their payloads so the variant tells apart typed text, a single
    // key, a standard sequence, a shortcut paste and a paste from the box's menu.
    struct Key {
        Qt::Key key;
    };
    struct Paste {
        const char* text;
    };
    struct MenuPaste {  // the box's own menu, opened as a right click opens it
        const char* text;
    };
    using Step = std::variant<const char*, Key, QKeySequence::StandardKey, Paste, MenuPaste>;
    struct Case {
        const char* what;
        QLineEdit* frmCustomizeView::*box;
        i16 HuntState::*setting;
        i16 shown;
        std::vector<Step> steps;
        const char* text;
        i16 stored;
        int caret;
    };
    constexpr auto all = QKeySequence::SelectAll;
    constexpr auto undo = QKeySequence::Undo;
    constexpr auto redo = QKeySequence::Redo;
    const Key home{Qt::Key_Home}, end{Qt::Key_End}, left{Qt::Key_Left}, right{Qt::Key_Right};
    const Key backspace{Qt::Key_Backspace}, del{Qt::Key_Delete};
    const auto limit = &frmCustomizeView::txtLimit;
    const auto shells = &frmCustomizeView::txtShells;
    // Each case gives the starting value, the steps, and the text, setting and caret expected: in
    // "a paste between digits", " 13" is replaced by "12", Home puts the caret at 0, only the "3"
    // of "345" fits, giving "312" with the caret at 1.
    const Case cases[] = {
        {"typed before the first digit", limit, &HuntState::DoveLimit, 13, {all, "5", home, "12"}, "125", 125, 2},
        {"typed between two digits", limit, &HuntState::DoveLimit, 13, {all, "19", left, "0"}, "109", 109, 2},
        {"Backspace between digits, then a digit",
         limit,
         &HuntState::DoveLimit,
         13,
         {all, "125", left, backspace, "7"},
         "175",
         175,
         2},
        {"Delete at the start, then a digit",
         limit,
         &HuntState::DoveLimit,
         13,
         {all, "125", home, del, "3"},
         "325",
         325,
         1},
        {"a paste between digits, cut to fit",
         limit,
         &HuntState::DoveLimit,
         13,
         {all, "12", home, Paste{"345"}},
         "312",
         312,
         1},
        {"one undo takes back the digits typed last",
         limit,
         &HuntState::DoveLimit,
         13,
         {all, "5", home, "12", undo},
         "5",
         5,
         0},
        {"undo back to the value shown",
         limit,
         &HuntState::DoveLimit,
         13,
         {all, "5", home, "12", undo, undo},
         " 13",
         13,
         3},
        {"undo, then redo", limit, &HuntState::DoveLimit, 13, {all, "5", home, "12", undo, redo}, "125", 125, 2},
        {"a Backspace between digits undone",
         limit,
         &HuntState::DoveLimit,
         13,
         {all, "125", left, backspace, undo},
         "125",
         125,
         2},
        {"the blank of a long value deleted", shells, &HuntState::ShellsPerBox, 100, {home, del}, "100", 100, 0},
        {"a digit of a long value backspaced, then one typed there",
         shells,
         &HuntState::ShellsPerBox,
         100,
         {home, del, right, backspace, "5"},
         "500",
         500,
         1},
        {"the blank of a long value deleted and undone",
         shells,
         &HuntState::ShellsPerBox,
         100,
         {home, del, undo},
         " 100",
         100,
         0},
        {"a digit typed after a long value", shells, &HuntState::ShellsPerBox, 100, {end, "5"}, " 100", 100, 4},
        {"a paste from the menu over a whole long value, cut to fit",
         shells,
         &HuntState::ShellsPerBox,
         100,
         {all, MenuPaste{"12345"}},
         "123",
         123,
         3},
        {"a paste into a full box",
         shells,
         &HuntState::ShellsPerBox,
         100,
         {home, del, end, Paste{"45"}},
         "100",
         100,
         3},
        {"a long value shortened, a paste over it cut to fit, then undone",
         shells,
         &HuntState::ShellsPerBox,
         100,
         {home, del, all, Paste{"4567"}, undo},
         "100",
         100,
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        program.g.*c.setting = c.shown;
        WhileOpen([&] {
            ASSERT_TRUE(Activate(view));
            QLineEdit* box = view->*c.box;
            // Mouse focus does not select the box's text as tab focus does, so every case starts
            // with no selection and its own steps decide what is selected.
            box->setFocus(Qt::MouseFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), box);
            for (const Step& step : c.steps) {
                QWidget* const focus = nullptr;  // the active window's focus widget
                if (auto* text = std::get_if<const char*>(&step)) QTest::keyClicks(focus, *text);
                if (auto* key = std::get_if<Key>(&step)) QTest::keyClick(focus, key->key);
                // Standard keys go through QKeySequence, so select all, undo and redo use whatever
                // keys the platform binds to them.
                if (auto* standard = std::get_if<QKeySequence::StandardKey>(&step))
                    QTest::keySequence(focus, QKeySequence(*standard));
                if (auto* paste = std::get_if<Paste>(&step)) {
                    QApplication::clipboard()->setText(paste->text);
                    QTest::keySequence(focus, QKeySequence(QKeySequence::Paste));
                }
                if (auto* paste = std::get_if<MenuPaste>(&step)) {
                    QApplication::clipboard()->setText(paste->text);
                    // A keyboard-reason context menu event opens the box's own menu at its centre
                    // without a real right click; the menu is then found as the active popup.
                    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, box->rect().center(),
                                              box->mapToGlobal(box->rect().center()));
                    QApplication::sendEvent(box, &menuKey);
                    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                    ASSERT_NE(menu, nullptr);
                    const QList<QAction*> actions = menu->actions();
                    auto item = std::find_if(actions.begin(), actions.end(),
                                             [](QAction* a) { return a->text().startsWith("&Paste"); });
                    ASSERT_NE(item, actions.end());
                    // After the popup closes, its Paste action is triggered directly; the short
                    // wait lets the events it queued run before the checks.
                    menu->close();
                    (*item)->trigger();
                    QTest::qWait(20);
                }
            }
            EXPECT_EQ(box->text().toStdString(), c.text);
            EXPECT_EQ(program.g.*c.setting, c.stored);
            // The caret is checked as well, so an edit that leaves the right text but moves the
            // caret still fails.
            EXPECT_EQ(box->cursorPosition(), c.caret);
        });
    }
}
