// The field's press action, as assistive tools (and the Wayland road test)
// use it: a left press on the field, like the mouse's.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDialog>

#include "hunt/frmGame.h"
#include "support/ViewFixture.h"
#include "views/hunt/FieldAccessible.h"
#include "views/hunt/frmGameView.h"

using namespace qm;

namespace {

// Each test starts with the hunt open and its view built. DoveFrequency and WardenChance are zero
// and three shells are loaded, so a press has nothing to do but shoot.
class FieldAccessibleTest : public ViewFixture<frmGameView> {
  protected:
    // The accessible factory is installed before the fixture builds the view, so the field's
    // interface is made with the press action.
    void SetUp() override {
        InstallFieldAccessible();
        ViewFixture::SetUp();
        program.OpenHunt();
        ASSERT_NE(view, nullptr);
        program.g.DoveFrequency = 0;
        program.g.WardenChance = 0;
        program.g.ShellsInGun = 3;
    }

    // Returns an empty list when the widget has no accessible interface or no action interface, so
    // contains() answers false instead of dereferencing null.
    static QStringList Actions(QWidget* w) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        return a && a->actionInterface() ? a->actionInterface()->actionNames() : QStringList();
    }
    // Assumes the field has an interface with actions, which OnlyTheFieldOffersPress asserts.
    void Press() {
        QAccessible::queryAccessibleInterface(view->Field())
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
    }
};

}  // namespace

TEST_F(FieldAccessibleTest, OnlyTheFieldOffersPress) {
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(view->Field());
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(QAccessible::Name), "Hunting field");
    EXPECT_TRUE(Actions(view->Field()).contains(QAccessibleActionInterface::pressAction()));
    // Another plain widget on the hunt window is no field.
    auto* other = new QWidget(view);
    EXPECT_FALSE(Actions(other).contains(QAccessibleActionInterface::pressAction()));
    delete other;
}

TEST_F(FieldAccessibleTest, PressShootsAtTheFieldsMiddleAfterReplying) {
    frmGame& w = *program.Game();
    program.random.Script({0.0f, (1500 - 30 + 0.5f) / 3600.0f, 0.25f});
    w.LaunchDove(0);
    // A 32-pixel dove over the middle of the 640 x 518 field.
    w.imgDove[0].left = 304 * 15;
    w.imgDove[0].top = 243 * 15;
    shell.SyncAll();
    Press();
    EXPECT_EQ(program.g.ShotsFired, 0) << "the shot waits until the caller has its answer";
    // Processing events delivers the deferred shot.
    QApplication::processEvents();
    EXPECT_EQ(program.g.ShotsFired, 1);
    EXPECT_EQ(w.imgDove[0].tag, "DEAD");
}

TEST_F(FieldAccessibleTest, AModalWindowBlocksPressAsItBlocksTheMouse) {
    // The press made while the box shows is dropped, not queued. After hiding it and pressing once
    // more, the count is 1, not 2.
    QDialog box(view);
    box.setModal(true);
    box.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &box);
    Press();
    QApplication::processEvents();
    EXPECT_EQ(program.g.ShotsFired, 0);
    box.hide();
    Press();
    QApplication::processEvents();
    EXPECT_EQ(program.g.ShotsFired, 1);
}
