// The order of the windows: start-up screen, chooser, hunt, final score, and
// back to the chooser or out; which of them are modal; how the run ends.
#include "hunt/frmGame.h"
#include "support/RoadFixture.h"

using namespace qm;
using Log = std::vector<std::string>;

class Road : public RoadFixture {};

TEST_F(Road, FromTheStartUpScreenThroughTwoHuntsToExit) {
    frmLocation& chooser = ToChooser();
    chooser.optLocation_Click(3);
    chooser.cmdReturn_Click();
    ASSERT_NE(program->Game(), nullptr);
    EXPECT_EQ(program->Game()->picture, "pcpEngland");
    G().Score = 0;
    G().HighScore = "5000";  // not beaten: no message, nothing stored
    program->Game()->cmdExit_Click();
    program->Score()->cmdRestart_Click();
    // The chooser remembers the field of the last hunt.
    EXPECT_TRUE(program->Location()->optLocation[3].value);
    program->Location()->cmdReturn_Click();
    EXPECT_EQ(program->Game()->picture, "pcpEngland");
    program->Game()->cmdExit_Click();
    program->Score()->cmdExit_Click();
    EXPECT_EQ(shell.log, (Log{"show frmSplash", "close frmSplash", "show frmLocation", "close frmLocation",
                              "show frmGame", "close frmGame", "show frmScore", "close frmScore", "show frmLocation",
                              "close frmLocation", "show frmGame", "close frmGame", "show frmScore", "end"}));
    EXPECT_TRUE(shell.Modals().empty()) << "the windows of the road are not modal";
    EXPECT_FALSE(SettingsWritten()) << "Exit without a new high score writes nothing";
}

TEST_F(Road, AboutFromTheHuntIsModalAndTheHuntRunsOnBehindIt) {
    ToChooser().cmdReturn_Click();
    frmGame& game = *program->Game();
    const Tick before = Time().Now();
    std::string version;
    shell.OnNextModal<frmAbout>([&](frmAbout& about) {
        version = about.lblVersion.caption;
        Time().AdvanceMs(2000);
        about.cmdReturn_Click();
    });
    game.mnuAbout_Click();
    EXPECT_EQ(shell.Modals(), (std::vector<std::string>{"frmAbout"}));
    EXPECT_EQ(version, "Version 1.05");
    EXPECT_EQ(Time().Now() - before, 128);
    // The same hunt window, still loaded and still running.
    EXPECT_EQ(program->Game(), &game);
    EXPECT_TRUE(game.loaded);
    EXPECT_TRUE(game.tmrAppear.Enabled());
    const auto shown = shell.Shown();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "frmGame"), 1);
}

TEST_F(Road, WhenTheLastWindowClosesOnlyARunWithAHuntWritesTheSettings) {
    // Chooser closed before any hunt: nothing to write.
    ToChooser().Form_CloseBox();
    program->Terminate();
    EXPECT_FALSE(SettingsWritten());

    // After a hunt, closing the chooser ends the run and the hunt window's
    // last step writes the file.
    program->Location()->cmdReturn_Click();
    G().HighScore = "5000";  // not beaten, so the score screen stores nothing
    program->Game()->cmdExit_Click();
    program->Score()->cmdRestart_Click();
    program->Location()->cmdCancel_Click();
    EXPECT_EQ(shell.log.back(), "close frmLocation");
    EXPECT_FALSE(SettingsWritten());
    program->Terminate();
    EXPECT_TRUE(SettingsWritten());
}
