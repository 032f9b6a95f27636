/*
 * Tests for the customize dialog opened over a running hunt. They cover the values it shows on
 * opening, how each slider, number box and check box writes to the hunt state at once, when the
 * settings file is written, and when the hunt is marked as cheated. Open starts a hunt at a field,
 * queues a handler for the next modal dialog and clicks the Customize menu. Checks inside the
 * handler run while the dialog is open, and checks after Open see the game after it closed. Type
 * sets a text box through a member pointer and then calls its change handler, as a typed value
 * would.
 */
#include <gtest/gtest.h>

#include "settings/frmCustomize.h"
#include "support/HuntFixture.h"

using namespace qm;

namespace {

class Customize : public HuntFixture {
  protected:
    // Opens the dialog over a hunt at `location`; `whileOpen` acts on it.
    void Open(int location, const std::function<void(frmCustomize&)>& whileOpen) {
        Hunt(location);
        shell.OnNextModal<frmCustomize>(whileOpen);
        Game().mnuGameCustomize_Click();
    }
    void Type(frmCustomize& d, std::string frmCustomize::*box, void (frmCustomize::*changed)(), const char* text) {
        d.*box = text;
        (d.*changed)();
    }
};

}  // namespace

// Each field's frequency word, appear seconds and limit come from that field's defaults. The
// warden slider at 2 shows " 20%", and the later test shows 0 and 10 as " 0%" and " 100%".
TEST_F(Customize, OpensOnTheHuntsSettings) {
    struct Case {
        int location, frequency, appear;
        const char* word;
        const char* limit;
    };
    for (Case c : {Case{0, 4, 3, "Somewhat often", " 13"}, Case{1, 5, 2, "Quite often", " 15"},
                   Case{2, 6, 2, "Extremely often", " 13"}, Case{3, 7, 1, "Getting out of hand", " 20"}}) {
        Open(c.location, [&](frmCustomize& d) {
            EXPECT_EQ(d.sldNumDoves.value, c.frequency);
            EXPECT_EQ(d.txtFrequency, c.word);
            EXPECT_EQ(d.sldDoveAppear.value, c.appear);
            EXPECT_EQ(d.txtAppear, std::to_string(c.appear));
            EXPECT_EQ(d.sldGameWarden.value, 2);
            EXPECT_EQ(d.txtWarden, " 20%");
            EXPECT_EQ(d.txtLimit, c.limit);
            EXPECT_EQ(d.txtShells, " 25");
            EXPECT_EQ(d.txtPrice, " 5");
            EXPECT_TRUE(d.chkPlugged.checked);
            EXPECT_FALSE(d.chkSlowDoves.checked);
            EXPECT_EQ(d.caption, "Customize Quillmarsh");
        });
        // Opening it changes nothing: 1500 ms stays 1500 until the slider reports a change.
        EXPECT_EQ(G().AppearInterval, G().LocationAppearInterval[c.location]);
        EXPECT_EQ(G().Cheated, kFalse);
    }
}

// Sliders write through at once. The frequency word follows the value, from 0 "Never" to 10
// "Always". The warden slider stores its step on Scroll alone. The appear slider stores seconds as
// milliseconds and sets the running appear timer.
TEST_F(Customize, SlidersStoreTheirValues) {
    Open(2, [&](frmCustomize& d) {
        for (auto [v, word] : {std::pair{0, "Never"}, std::pair{1, "Realistic"}, std::pair{2, "Extremely rare"},
                               std::pair{10, "Always"}}) {
            d.sldNumDoves.value = v;
            d.sldNumDoves_Scroll();
            d.sldNumDoves_Change();
            EXPECT_EQ(d.txtFrequency, word);
            EXPECT_EQ(G().DoveFrequency, v);
        }
        for (auto [v, text] : {std::pair{0, " 0%"}, std::pair{10, " 100%"}}) {
            d.sldGameWarden.value = v;
            d.sldGameWarden_Scroll();
            EXPECT_EQ(d.txtWarden, text);
            EXPECT_EQ(G().WardenChance, v);
        }
        d.sldDoveAppear.value = 30;
        d.sldDoveAppear_Scroll();
        d.sldDoveAppear_Change();
        EXPECT_EQ(d.txtAppear, "30");
        // 30 seconds on the slider is stored as 30000 ms and given straight to the game's timer.
        EXPECT_EQ(G().AppearInterval, 30000);
        EXPECT_EQ(Game().tmrAppear.Interval(), 30000);
    });
}

// The appear timer restarts on the new 1 s interval from the moment of the change, not from the
// 2000 ms already waited. With frequency at 10, the first dove therefore arrives on the 64th tick
// after the change and not before.
TEST_F(Customize, ANewAppearIntervalAppliesToTheRunningTimerAtOnce) {
    Open(0, [&](frmCustomize& d) {
        G().DoveFrequency = 10;
        Wait(2000);  // a third of the way to the first 3 s tick
        d.sldDoveAppear.value = 1;
        d.sldDoveAppear_Change();
        Ticks(63);
        EXPECT_EQ(G().DovesAloft, 0);
        Ticks(1);
        EXPECT_EQ(G().DovesAloft, 1) << "doves come behind the open dialog";
    });
}

// Each number box takes the leading number with halves to even: "2.5"→2, "3.5"→4, text or empty →
// 0, " 7" → 7 and "1e3" → 1000. "9e9", far beyond 16 bits, leaves the setting at the -99 marker.
TEST_F(Customize, NumberBoxesTakeTheLeadingNumber) {
    struct Case {
        const char* text;
        int stored;  // -99: unchanged
    };
    const std::vector<Case> cases{{"2.5", 2},   {"3.5", 4}, {"abc", 0},    {"-1", -1}, {"", 0},
                                  {"9e9", -99}, {" 7", 7},  {"1e3", 1000}, {"0", 0}};
    using Box = std::string frmCustomize::*;
    struct Target {
        Box box;
        void (frmCustomize::*changed)();
        i16 HuntState::*setting;
    };
    for (Target t : {Target{&frmCustomize::txtLimit, &frmCustomize::txtLimit_Change, &HuntState::DoveLimit},
                     Target{&frmCustomize::txtShells, &frmCustomize::txtShells_Change, &HuntState::ShellsPerBox},
                     Target{&frmCustomize::txtPrice, &frmCustomize::txtPrice_Change, &HuntState::BoxPrice}}) {
        Open(1, [&](frmCustomize& d) {
            for (const auto& c : cases) {
                // The -99 marker shows whether the change handler wrote anything at all.
                G().*t.setting = -99;
                Type(d, t.box, t.changed, c.text);
                EXPECT_EQ(G().*t.setting, c.stored) << '"' << c.text << '"';
            }
        });
    }
}

// Check boxes write to the hunt state on Click, not on closing. Slow doves marks the hunt as
// cheated, and unchecking leaves the mark. Unplugging the gun makes it hold 5.
TEST_F(Customize, CheckBoxesActAtOnce) {
    Open(0, [&](frmCustomize& d) {
        d.chkSlowDoves.checked = true;
        d.chkSlowDoves_Click();
        EXPECT_EQ(G().SlowDoves, kTrue);
        EXPECT_EQ(G().Cheated, kTrue);
        d.chkSlowDoves.checked = false;
        d.chkSlowDoves_Click();
        EXPECT_EQ(G().SlowDoves, kFalse);
        EXPECT_EQ(G().Cheated, kTrue) << "unchecking does not take the mark back";

        d.chkPlugged.checked = false;
        d.chkPlugged_Click();
        EXPECT_EQ(G().GunCapacity, 5);

        // The tree picture follows its box while the dialog is still open.
        d.chkTree.checked = true;
        d.chkTree_Click();
        EXPECT_TRUE(Game().imgTree.visible) << "before the dialog closes";
        d.chkTree.checked = false;
        d.chkTree_Click();
        EXPECT_FALSE(Game().imgTree.visible);
        EXPECT_EQ(G().ShowTree, kFalse);

        d.chkShotgun.checked = true;
        d.chkShotgun_Click();
        d.chkShowEject.checked = true;
        d.chkShowEject_Click();
        EXPECT_EQ(G().ShowShotgun, kTrue);
        EXPECT_EQ(G().ShowEject, kTrue);
    });
    EXPECT_TRUE(Game().pctCheater.visible) << "the cheat check after closing sees the slow doves";
}

// The close box leaves this hunt changed but writes nothing, so the file stays byte for byte as
// stored, opening line of one blank included. Return writes SHOWTREE=True, and each new hunt reads
// the file again.
TEST_F(Customize, ReturnWritesTheSettingsFileTheCloseBoxDoesNot) {
    const std::string stored = " \r\n[Game Options]\r\nSHOWTREE=False\r\n";
    dir.Write("quillmarsh.ini", stored);
    Open(0, [&](frmCustomize& d) {
        d.chkTree.checked = true;
        d.chkTree_Click();
        d.Form_CloseBox();
    });
    EXPECT_EQ(dir.Read("quillmarsh.ini"), stored);
    EXPECT_EQ(shell.Closed(), std::vector<std::string>{"frmCustomize"});
    EXPECT_EQ(G().ShowTree, kTrue) << "the change stays for this hunt";
    EXPECT_FALSE(Hunt(0).imgTree.visible) << "the next hunt starts from the file again";

    Open(0, [&](frmCustomize& d) {
        d.chkTree.checked = true;
        d.chkTree_Click();
        d.cmdReturn_Click();
    });
    EXPECT_NE(dir.Read("quillmarsh.ini").find("SHOWTREE=True\r\n"), std::string::npos);
    EXPECT_TRUE(Hunt(0).imgTree.visible);
}

// Each case changes one setting at field 2 (frequency 6, limit 13, 25 shells, price 5, warden 2)
// and checks the mark set after the dialog closes. Easier values mark the hunt, and equal or
// harder ones do not.
TEST_F(Customize, TheCheatCheckRunsAfterTheDialog) {
    struct Case {
        const char* what;
        std::function<void(frmCustomize&)> act;
        bool marks;
    };
    // slide and type build actions that set one control and call its handler, so each case is
    // plain data.
    auto slide = [](Slider frmCustomize::*s, void (frmCustomize::*changed)(), int v) {
        return [=](frmCustomize& d) {
            (d.*s).value = v;
            (d.*changed)();
        };
    };
    auto type = [](std::string frmCustomize::*box, void (frmCustomize::*changed)(), const char* text) {
        return [=](frmCustomize& d) {
            d.*box = text;
            (d.*changed)();
        };
    };
    const std::vector<Case> cases{
        {"equal values", slide(&frmCustomize::sldNumDoves, &frmCustomize::sldNumDoves_Change, 6), false},
        {"fewer doves", slide(&frmCustomize::sldNumDoves, &frmCustomize::sldNumDoves_Change, 5), false},
        {"more doves", slide(&frmCustomize::sldNumDoves, &frmCustomize::sldNumDoves_Change, 7), true},
        // 1500 ms shows as 2 s: moving the slider to 2 stores 2000, which is harder.
        {"appear slider to 2", slide(&frmCustomize::sldDoveAppear, &frmCustomize::sldDoveAppear_Change, 2), false},
        {"appear slider to 1", slide(&frmCustomize::sldDoveAppear, &frmCustomize::sldDoveAppear_Change, 1), true},
        {"lower limit", type(&frmCustomize::txtLimit, &frmCustomize::txtLimit_Change, "12"), false},
        {"higher limit", type(&frmCustomize::txtLimit, &frmCustomize::txtLimit_Change, "14"), true},
        {"one more shell a box", type(&frmCustomize::txtShells, &frmCustomize::txtShells_Change, "26"), true},
        {"dearer boxes", type(&frmCustomize::txtPrice, &frmCustomize::txtPrice_Change, "999"), false},
        {"cheaper boxes", type(&frmCustomize::txtPrice, &frmCustomize::txtPrice_Change, "4"), true},
        {"less warden", slide(&frmCustomize::sldGameWarden, &frmCustomize::sldGameWarden_Scroll, 1), true},
        {"more warden", slide(&frmCustomize::sldGameWarden, &frmCustomize::sldGameWarden_Scroll, 10), false},
        {"unplugged",
         [](frmCustomize& d) {
        // Unplugging the gun, so that it holds 5, is not counted as cheating.
        d.chkPlugged.checked = false;
        d.chkPlugged_Click();
         },
         false},
        };
    for (const auto& c : cases) {
        Open(2, c.act);
        // Non-marking cases that follow marking ones expect false, so each Open's new hunt starts
        // unmarked.
        EXPECT_EQ(IsOn(G().Cheated), c.marks) << c.what;
        EXPECT_EQ(Game().pctCheater.visible, c.marks) << c.what;
    }
}
