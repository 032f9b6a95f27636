// The location chooser: its load, the options, and its three ways out.
#include "hunt/frmGame.h"
#include "support/RoadFixture.h"

using namespace qm;
using Log = std::vector<std::string>;

class Chooser : public RoadFixture {};

// For each field in turn, loading selects the current field and remembers it as SavedLocation for
// Cancel. It also resets every field's limit to its default before writing the labels.
TEST_F(Chooser, LoadSelectsTheCurrentFieldAndShowsTheDefaultLimits) {
    for (int location = 0; location < 4; ++location) {
        SCOPED_TRACE(location);
        G().Location = static_cast<i16>(location);
        // Leftovers of a customised hunt never reach the labels.
        G().LocationDoveLimit = {1, 2, 3, 4};
        G().DoveLimit = 30;
        program->ShowLocation();
        frmLocation& w = *program->Location();
        EXPECT_EQ(w.caption, "Choose Your Hunting Location!");
        EXPECT_EQ(w.lblDesc[0].caption, "Limit: 13 doves");
        EXPECT_EQ(w.lblDesc[1].caption, "Limit: 15 doves");
        EXPECT_EQ(w.lblDesc[2].caption, "Limit: 13 doves");
        EXPECT_EQ(w.lblDesc[3].caption, "Limit: 20 doves");
        EXPECT_EQ(G().LocationDoveLimit, (std::array<i16, 4>{13, 15, 13, 20}));
        for (int i = 0; i < 4; ++i) EXPECT_EQ(w.optLocation[i].value, i == location) << i;
        EXPECT_EQ(w.SavedLocation, location);
        EXPECT_EQ(G().Location, location);
        // Centred like the other windows: (15360-5430)/2 = 4965 and (11520-5655)/2 = 2932.
        EXPECT_EQ(w.left, (15360 - 5430) / 2);
        EXPECT_EQ(w.top, (11520 - 5655) / 2);
    }
    frmLocation& w = *program->Location();
    EXPECT_EQ(w.optLocation[0].caption, "Morning cornfield");
    EXPECT_EQ(w.optLocation[1].caption, "Midday wheatfield");
    EXPECT_EQ(w.optLocation[2].caption, "Afternoon millet field");
    EXPECT_EQ(w.optLocation[3].caption, "England field");
    // The fourth preview's picture name breaks the pattern of the other three and is checked as it
    // stands.
    const char* previews[] = {"imgMorning", "imgOriginal", "imgAfternoon", "Image1"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(w.imgPreview[i].picture, previews[i]);
}

// Every control's place is the form's, in twips (left, top, width, height);
// the view only converts it.
TEST_F(Chooser, ControlsSitWhereTheLayoutPutsThem) {
    using Place = std::array<int, 4>;
    // place flattens any control to left, top, width and height. left and top are cast to int so
    // one array type fits every control.
    auto place = [](const auto& c) {
        return Place{static_cast<int>(c.left), static_cast<int>(c.top), c.width, c.height};
    };
    frmLocation& w = ToChooser();
    EXPECT_EQ((Place{w.left, w.top, w.width, w.height}), (Place{(15360 - 5430) / 2, (11520 - 5655) / 2, 5430, 5655}));
    const Place previews[] = {
        {225, 180, 2460, 1710}, {2835, 180, 2460, 1710}, {225, 2610, 2460, 1710}, {2835, 2610, 2460, 1710}};
    const Place options[] = {
        {360, 1935, 2130, 330}, {3105, 1935, 1635, 330}, {360, 4365, 1815, 285}, {3105, 4320, 1320, 330}};
    // The limit labels take the size of their text.
    const Place limits[] = {{540, 2295, 0, 0}, {3195, 2250, 0, 0}, {540, 4680, 0, 0}, {3195, 4635, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(place(w.imgPreview[i]), previews[i]);
        EXPECT_EQ(place(w.optLocation[i]), options[i]);
        EXPECT_EQ(place(w.lblDesc[i]), limits[i]);
    }
    EXPECT_EQ(place(w.cmdCancel), (Place{2790, 4995, 1185, 465}));
    EXPECT_EQ(place(w.cmdReturn), (Place{4095, 4995, 1185, 465}));
}

// Choosing a field writes the location at once and clears the other options. Cancel restores the
// field saved at load, 0 here, and opens no hunt.
TEST_F(Chooser, ClickingAFieldPicksItAloneAndCancelPutsTheOldOneBack) {
    frmLocation& w = ToChooser();
    EXPECT_TRUE(w.optLocation[0].value) << "the first chooser of a run opens on the morning field";
    w.optLocation_Click(2);
    EXPECT_EQ(G().Location, 2);
    EXPECT_EQ(
        (std::array{w.optLocation[0].value, w.optLocation[1].value, w.optLocation[2].value, w.optLocation[3].value}),
        (std::array{false, false, true, false}));
    // An index outside the group changes nothing.
    w.optLocation_Click(4);
    w.optLocation_Click(-1);
    // The out-of-range clicks left field 2 chosen.
    EXPECT_EQ(G().Location, 2);
    w.cmdCancel_Click();
    EXPECT_EQ(G().Location, 0);
    EXPECT_EQ(shell.log.back(), "close frmLocation");
    EXPECT_EQ(program->Game(), nullptr) << "Cancel opens nothing";
}

// Unlike Cancel, the close box keeps the field last clicked. The log shows the chooser was reached
// by closing the splash.
TEST_F(Chooser, TheCloseBoxKeepsTheLastFieldClicked) {
    frmLocation& w = ToChooser();
    w.optLocation_Click(1);
    w.Form_CloseBox();
    EXPECT_EQ(G().Location, 1);
    EXPECT_EQ(shell.log, (Log{"show frmSplash", "close frmSplash", "show frmLocation", "close frmLocation"}));
}

// Hunt Here closes the chooser before showing the game. The game's picture and dove limit follow
// the chosen field, and -1 keeps the preselected field 0.
TEST_F(Chooser, HuntHereHuntsAtThePickedFieldWithItsDefaults) {
    struct Case {
        int click;  // -1: no click, the preselected field
        const char* picture;
        int limit;
    };
    for (Case c : {Case{-1, "pcpMorning", 13}, Case{1, "pcpOriginal", 15}, Case{2, "pcpAfternoon", 13},
                   Case{3, "pcpEngland", 20}}) {
        SCOPED_TRACE(c.click);
        // Resetting the location before each load makes field 0 the preselected one.
        G().Location = 0;
        program->ShowLocation();
        if (c.click >= 0) program->Location()->optLocation_Click(c.click);
        program->Location()->cmdReturn_Click();
        ASSERT_NE(program->Game(), nullptr);
        EXPECT_EQ(program->Game()->picture, c.picture);
        EXPECT_EQ(G().DoveLimit, c.limit);
        EXPECT_EQ(shell.log.back(), "show frmGame");
        EXPECT_EQ(shell.log[shell.log.size() - 2], "close frmLocation");
    }
}
