// The About box: its load and the dove that flies across it on the clock.
#include "support/RoadFixture.h"

using namespace qm;

class About : public RoadFixture {
  protected:
    frmAbout* box = nullptr;
    // Opens the box and hands it to `whileOpen` before it closes again.
    void Open(const std::function<void(frmAbout&)>& whileOpen) {
        shell.OnNextModal<frmAbout>([this, whileOpen](frmAbout& a) {
            box = &a;
            whileOpen(a);
            a.cmdReturn_Click();
        });
        program->ShowAbout();
    }
};

TEST_F(About, LoadShowsTheVersionAndStartsTheDoveAtItsDesignPlace) {
    G().VersionText = "1.05";
    Open([&](frmAbout& a) {
        EXPECT_EQ(a.caption, "Quillmarsh");
        EXPECT_EQ(a.lblVersion.caption, "Version 1.05");
        EXPECT_EQ(a.lblTallowbeck.caption, "Tallowbeck Software");
        EXPECT_FALSE(a.lblCredit.caption.empty());
        EXPECT_EQ(a.DoveStep, 1);
        EXPECT_EQ(a.imgDove.left, -315);
        EXPECT_EQ(a.imgDove.top, 990);
        EXPECT_TRUE(a.tmrDove.Enabled());
        EXPECT_EQ(a.tmrDove.Interval(), 10);
        EXPECT_EQ(a.left, (15360 - 4050) / 2);
        EXPECT_EQ(a.top, (11520 - 3135) / 2);
    });
    EXPECT_EQ(shell.Modals(), (std::vector<std::string>{"frmAbout"}));
}

TEST_F(About, TheWingsBeatOneTwoThreeFourThree) {
    std::vector<std::string> frames;
    Open([&](frmAbout& a) {
        for (int i = 0; i < 10; ++i) {
            Time().Advance(1);  // 10 ms is one tick of the clock
            frames.emplace_back(a.imgDove.picture);
        }
    });
    EXPECT_EQ(frames, (std::vector<std::string>{"imgDoveRight1", "imgDoveRight2", "imgDoveRight3", "imgDoveRight4",
                                                "imgDoveRight3", "imgDoveRight1", "imgDoveRight2", "imgDoveRight3",
                                                "imgDoveRight4", "imgDoveRight3"}));
}

TEST_F(About, TheDoveWrapsOnceItsLeftEdgePassesTheBoxsWidth) {
    std::vector<double> lefts;
    Open([&](frmAbout& a) {
        for (int i = 0; i < 50; ++i) {
            Time().Advance(1);
            lefts.push_back(a.imgDove.left);
            EXPECT_EQ(a.imgDove.top, 990);
        }
    });
    for (int n = 1; n <= 21; ++n) EXPECT_EQ(lefts[n - 1], -315 + 200 * n) << n;
    EXPECT_EQ(lefts[21], -480) << "tick 22 reaches 4085 and comes back in";
    EXPECT_EQ(lefts[22], -280);
    EXPECT_EQ(lefts[23], -80);
    EXPECT_EQ(lefts[24], 120);
    // From -480 the left edge first passes 4050 at 4120, 23 ticks later.
    EXPECT_EQ(lefts[43], -480 + 200 * 22);
    EXPECT_EQ(lefts[44], -480);
}

TEST_F(About, ClosingStopsTheDoveAndEveryOpeningStartsAfresh) {
    Open([&](frmAbout&) { Time().Advance(7); });
    frmAbout* first = box;
    const double leftAtClose = first->imgDove.left;
    EXPECT_FALSE(first->tmrDove.Enabled());
    Time().Advance(20);
    EXPECT_EQ(first->imgDove.left, leftAtClose);
    EXPECT_EQ(shell.Closed().back(), "frmAbout");

    Open([&](frmAbout& a) {
        EXPECT_EQ(a.DoveStep, 1);
        EXPECT_EQ(a.imgDove.left, -315);
        Time().Advance(1);
        EXPECT_EQ(a.imgDove.picture, "imgDoveRight1");
    });
}

// The fake shell hands a modal window only to a hook waiting for its type, and
// each hook serves one window: a test that expects the wrong window fails
// instead of reading it as another type.
TEST_F(About, TheModalHookServesOneWindowOfItsOwnTypeOnly) {
    int runs = 0;
    shell.OnNextModal<frmAbout>([&](frmAbout& a) {
        ++runs;
        a.cmdReturn_Click();
    });
    program->ShowAbout();
    program->ShowAbout();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(shell.Modals(), (std::vector<std::string>{"frmAbout", "frmAbout"}));

    bool wrongRan = false;
    shell.OnNextModal<frmScore>([&](frmScore&) { wrongRan = true; });
    EXPECT_THROW(program->ShowAbout(), std::logic_error);
    EXPECT_FALSE(wrongRan);
}
