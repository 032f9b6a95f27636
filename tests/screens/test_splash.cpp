// The start-up screen: the display check, what its load sets, and its buttons.
#include "screens/ScreenRes.h"
#include "support/RoadFixture.h"

using namespace qm;
using Log = std::vector<std::string>;

// Font heights up to 16 pixels, including zero and negative values, class as "VGA", and only 17
// and above class as "8514".
TEST(FontClass, OnlyASystemFontTallerThan16PixelsIsLarge) {
    struct Case {
        int height;
        const char* result;
    };
    for (Case c :
         {Case{0, "VGA"}, Case{-1, "VGA"}, Case{13, "VGA"}, Case{16, "VGA"}, Case{17, "8514"}, Case{20, "8514"}}) {
        FakeDesktop desktop;
        desktop.fontHeight = c.height;
        EXPECT_EQ(FontClass(desktop), c.result) << c.height;
    }
}

class Splash : public RoadFixture {};

// With a small font, Start shows the splash with no message, sets the version text and turns sound
// on. Sound and version are set by the splash's load, not beforehand.
TEST_F(Splash, SmallFontsOpenTheScreenAtOnceAndSetTheRunsValues) {
    program->Start();
    EXPECT_EQ(shell.log, (Log{"show frmSplash"}));
    frmSplash& s = *program->Splash();
    EXPECT_EQ(G().VersionText, "1.05");
    EXPECT_EQ(G().SoundOn, kTrue);
    EXPECT_EQ(s.caption, "Quillmarsh");
    EXPECT_EQ(s.lblVersion.caption, "Version 1.05");
    // Centred with the designed height, then 495 twips taller downwards.
    EXPECT_EQ(s.width, 4920);
    EXPECT_EQ(s.height, 6750);
    EXPECT_EQ(s.left, (15360 - 4920) / 2);
    EXPECT_EQ(s.top, (11520 - 6255) / 2);
    // The version label's centre is half the 4920 twip width.
    EXPECT_EQ(s.lblVersionCentre, 2460);
    EXPECT_EQ(s.Picture1.width, 4770);
    EXPECT_EQ(s.Picture1.height, 3570);
    EXPECT_EQ(program->Game(), nullptr) << "no hunt before the player chooses a field";
}

// Each case uses its own shell, reporting a 20-pixel font with one queued answer to the warning.
// OK goes on to the splash, while Cancel ends the run before any window shows.
TEST_F(Splash, LargeFontsWarnFirstAndCancelEndsBeforeAnyWindow) {
    struct Case {
        MsgResult answer;
        Log log;
    };
    for (const Case& c : {Case{MsgResult::Ok, {"message Wrong Font Size", "show frmSplash"}},
                          Case{MsgResult::Cancel, {"message Wrong Font Size", "end"}}}) {
        FakeShell s;
        s.folder = dir.Str();
        s.fontHeight = 20;
        s.answers = {c.answer};
        // The one fake shell serves all three of the program's constructor arguments.
        Program p(s, s, s);
        p.Start();
        EXPECT_EQ(s.log, c.log);
        ASSERT_EQ(s.messages.size(), 1u);
        EXPECT_EQ(s.messages[0].text,
                  "QUILLMARSH is optimized for the Windows Small Fonts setting.  To play anyway, please select the OK "
                  "button");
        EXPECT_EQ(s.messages[0].icon, MsgIcon::Warning);
        EXPECT_EQ(s.messages[0].buttons, MsgButtons::OkCancel);
        const bool goesOn = c.answer == MsgResult::Ok;
        // After Cancel the splash object exists but its load never completed.
        EXPECT_EQ(p.Splash()->loaded, goesOn);
        // The rest of the load runs only when the player goes on.
        EXPECT_EQ(p.g.SoundOn, goesOn ? kTrue : kFalse);
        EXPECT_EQ(p.g.VersionText, goesOn ? "1.05" : "");
    }
}

// About hides the splash, runs the about box modally and shows the splash again without reloading
// it. The queued handler reads the version and closes the about box from inside the modal call.
TEST_F(Splash, AboutHidesTheScreenAndBringsItBackWithoutLoadingAgain) {
    program->Start();
    G().SoundOn = kFalse;  // a second load would switch it on again
    std::string versionShown;
    shell.OnNextModal<frmAbout>([&](frmAbout& about) {
        versionShown = about.lblVersion.caption;
        about.cmdReturn_Click();
    });
    program->Splash()->cmdAbout_Click();
    EXPECT_EQ(shell.log,
              (Log{"show frmSplash", "hide frmSplash", "modal frmAbout", "close frmAbout", "show frmSplash"}));
    EXPECT_EQ(versionShown, "Version 1.05");
    EXPECT_EQ(G().SoundOn, kFalse);
    EXPECT_TRUE(program->Splash()->loaded);
    // Begin still works afterwards.
    program->Splash()->cmdBegin_Click();
    EXPECT_EQ(shell.log.back(), "show frmLocation");
}

// Exit ends the run directly. The close box only closes the splash, so it is tried on a second
// program whose run has not already ended.
TEST_F(Splash, ExitEndsAtOnceAndTheCloseBoxOpensNothing) {
    program->Start();
    program->Splash()->cmdExit_Click();
    EXPECT_EQ(shell.log, (Log{"show frmSplash", "end"}));
    EXPECT_FALSE(SettingsWritten());

    FakeShell s;
    s.folder = dir.Str();
    Program p(s, s, s);
    p.Start();
    p.Splash()->Form_CloseBox();
    EXPECT_EQ(s.log, (Log{"show frmSplash", "close frmSplash"}));
    // The last window has gone: the run ends, and without a hunt nothing is written.
    p.Terminate();
    EXPECT_FALSE(SettingsWritten());
}
