// A scripted player hunts for hours of virtual time across all four fields:
// shots, loads, purchases, the customize dialog with extreme values, the
// warden, message boxes, finishing and starting over. After every event the
// invariants that hold the game together are checked.
//
// QM_SOAK_MINUTES sets the virtual play time (default 600: ten hours).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "forms/TextNumber.h"
#include "hunt/frmGame.h"
#include "hunt/frmGameWarden.h"
#include "run/IniFile.h"
#include "run/Program.h"
#include "screens/frmAbout.h"
#include "screens/frmScore.h"
#include "screens/frmScoring.h"
#include "settings/frmCustomize.h"
#include "settings/frmLocation.h"
#include "state/Fields.h"
#include "support/FakeShell.h"
#include "support/TempDir.h"

namespace qm {
namespace {

// Reads the virtual minutes from QM_SOAK_MINUTES. An unset, empty, zero, negative or non-numeric
// value falls back to 600. atoll reads only a leading number, so "30m" gives 30.
long long SoakMinutes() {
    const char* env = std::getenv("QM_SOAK_MINUTES");
    if (env && *env) {
        const long long m = std::atoll(env);
        if (m > 0) return m;
    }
    return 600;
}

// Drives one program through a fake shell on a virtual clock. Run repeats a random Step until the
// clock reaches the limit or any expectation has failed, checking the invariants after each step.
// Message boxes and modal dialogs come back through the shell's hooks into InMessage and InModal.
// These let virtual time pass and check again while the window is up. The public counters only
// feed the summary line.
class Soak {
  public:
    // Sound and version are set by hand because no splash is shown here. The hooks are set before
    // the first hunt so that any message or dialog it raises is handled.
    explicit Soak(unsigned start) : rng_(start) {
        shell_.folder = dir_.Str();
        program_ = std::make_unique<Program>(shell_, shell_, shell_);
        program_->g.SoundOn = kTrue;
        program_->g.VersionText = "1.05";
        shell_.onMessage = [this](const FakeMessage& m) { InMessage(m); };
        shell_.onModal = [this](Form& f) { InModal(f); };
        StartHunt(Pick(0, kFieldCount - 1));
    }

    void Run(Tick until) {
        // Checking HasFailure stops the soak at the first failure, so one broken invariant cannot
        // repeat for hours of events.
        while (Clock().Now() < until && !HasFailure()) {
            Step();
            Check("after an event");
        }
    }

    long long events = 0, checks = 0, hunts = 0, shots = 0, hits = 0, customizes = 0, wardens = 0, messages = 0,
              writes = 0;

  private:
    TempDir dir_;
    FakeShell shell_;
    std::unique_ptr<Program> program_;
    std::mt19937 rng_;
    // Names the kind of event under way, for failure messages.
    std::string context_ = "start";
    // The last value seen of every 16-bit figure, to catch a wrap.
    std::map<std::string, i16> last_;
    // Counters that only grow during one hunt.
    std::map<std::string, i16> huntFloor_;

    qm::Clock& Clock() { return program_->clock; }
    frmGame& Game() { return *program_->Game(); }
    HuntState& G() { return program_->g; }

    static bool HasFailure() { return ::testing::Test::HasFailure(); }

    // Pick is inclusive at both ends, and Chance(p) succeeds for p of each 100 draws.
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool Chance(int percent) { return Pick(1, 100) <= percent; }

    void Wait(int maxMs) { Clock().AdvanceMs(Pick(0, maxMs)); }

    // Each hunt goes through the location chooser. The growth floors are cleared because the
    // counters start over with a new hunt.
    void StartHunt(int location) {
        program_->ShowLocation();
        program_->Location()->optLocation_Click(location);
        program_->Location()->cmdReturn_Click();
        huntFloor_.clear();
        ++hunts;
    }

    // A visible dove still flying, or -1.
    int FlyingDove() {
        std::vector<int> slots;
        // A dove counts as flying when it is visible and tagged with anything but "DEAD", and one
        // of these is picked at random.
        for (int i = 0; i < kDoveSlots; ++i)
            if (Game().imgDove[i].visible && !Game().imgDove[i].tag.empty() && Game().imgDove[i].tag != "DEAD")
                slots.push_back(i);
        if (slots.empty()) return -1;
        return slots[Pick(0, static_cast<int>(slots.size()) - 1)];
    }

    // Moves and then presses at the same point, the order a real pointer produces.
    void PressAt(MouseButton b, int x, int y) {
        Game().Field_MouseMove(x, y);
        Game().Field_MouseDown(b, x, y);
    }

    // One random event, chosen by a roll of 1 to 1000: 1-300 shoot at a flying dove, 301-420 press
    // anywhere, 421-460 press on the tree, 461-560 move, 561-680 Load, 681-720 Buy, 721-726
    // customize, 727-745 a menu, 746-748 finish, and the rest wait.
    void Step() {
        ++events;
        // Once the game window has gone the hunt is over, so the player moves on to the score
        // window.
        if (!Game().loaded) {
            Finish();
            return;
        }
        // Out of shells and money: the hunter soon gives up.
        const bool over = G().ShellsInGun == 0 && G().ShellsLeft <= 0 && !Game().cmdBuy.enabled;
        // When the gun is empty, no shells are left and Buy is off, 1 step in 10 forces 747, a
        // finish roll, so a stuck hunt ends soon.
        const int roll = over && Chance(10) ? 747 : Pick(1, 1000);
        const i16 shotsBefore = G().ShotsFired, bagBefore = G().DovesBagged;
        if (roll <= 300) {
            context_ = "shooting at a dove";
            if (int d = FlyingDove(); d >= 0) {
                const Rect r = Game().imgDove[d].Bounds();
                // Aims at a random pixel inside the dove's bounds.
                PressAt(MouseButton::Left, r.left + Pick(0, r.width - 1), r.top + Pick(0, r.height - 1));
            } else {
                Wait(400);
            }
        } else if (roll <= 420) {
            context_ = "a press on the field";
            // Presses land up to 200 beyond each edge of the field as well as inside it.
            PressAt(Chance(75) ? MouseButton::Left : MouseButton::Right, Pick(-200, frmGame::kDesignWidth + 200),
                    Pick(-200, frmGame::kHeight + 200));
        } else if (roll <= 460) {
            context_ = "a press on the tree";
            const Rect t = Game().imgTree.Bounds();
            // Pick(0, t.width) can also hit the pixel just past the tree's right or bottom edge.
            PressAt(Chance(50) ? MouseButton::Left : MouseButton::Right, t.left + Pick(0, t.width),
                    t.top + Pick(0, t.height));
        } else if (roll <= 560) {
            context_ = "moving the mouse";
            Game().Field_MouseMove(Pick(-200, frmGame::kDesignWidth + 200), Pick(-200, frmGame::kHeight + 200));
        } else if (roll <= 680) {
            context_ = "the Load button";
            if (Game().cmdLoad.enabled) Game().cmdLoad_Click();
        } else if (roll <= 720) {
            context_ = "the Buy button";
            if (Game().cmdBuy.enabled) Game().cmdBuy_Click();
        } else if (roll <= 726) {
            context_ = "the customize dialog";
            ++customizes;
            Game().mnuGameCustomize_Click();
        } else if (roll <= 745) {
            context_ = "the menus";
            switch (Pick(0, 3)) {
                case 0: Game().mnuSoundOn_Click(); break;
                case 1: Game().mnuScore_Click(); break;
                case 2: Game().sbrStatus_PanelClick(Pick(0, 7)); break;
                default: Game().mnuAbout_Click(); break;
            }
        } else if (roll <= 748) {
            Finish();
        } else {
            context_ = "waiting";
            Wait(Chance(95) ? 700 : 5000);
        }
        // Shots and hits are tallied from the change in the game's counters, not from the action
        // taken.
        if (G().ShotsFired > shotsBefore) ++shots;
        if (G().DovesBagged > bagBefore) ++hits;
    }

    // Finish Hunt, the score screen with a typed name, and a new hunt.
    void Finish() {
        context_ = "finishing the hunt";
        // When Step found the game window already gone, the score window is used as it stands.
        if (Game().loaded) Game().cmdExit_Click();
        frmScore& score = *program_->Score();
        // Names with quotes, an equals sign, brackets, a tab, a line break and an empty one test
        // that no typed name can spoil the settings file.
        static const char* const names[] = {
            "Ada", "Jos\xc3\xa9, \"the\" =best=", "\xd0\x90\xd0\xbd\xd0\xbd\xd0\xb0\tK", "line\r\nbreak", "", "[x]"};
        score.txtName_Change(names[Pick(0, 5)]);
        // Counted before Restart, under the same rule the score tests store by: beaten and not
        // cheated.
        if (IsOn(score.NewHighScoreSet) && !IsOn(G().Cheated)) ++writes;
        score.cmdRestart_Click();
        Check("on the score screen");
        // Whatever was stored is the whole file, never a part of it.
        if (std::filesystem::exists(dir_.Path() / kSettingsFileName)) {
            const std::string text = dir_.Read(kSettingsFileName);
            // Every stored file has exactly nine line ends and starts with a one-blank line before
            // the high score section, whatever the name.
            EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 9) << text;
            EXPECT_EQ(text.substr(0, 20), " \r\n[High Score Info]") << text;
        }
        StartHunt(Pick(0, kFieldCount - 1));
    }

    // Runs while a message box is up: virtual time passes behind it, and the invariants must still
    // hold.
    void InMessage(const FakeMessage&) {
        ++messages;
        Wait(2500);
        Check("behind a message box");
    }

    // Modal dialogs are told apart by type. The warden, the scoring window and the about box are
    // closed after a wait, and the customize dialog is played with.
    void InModal(Form& f) {
        if (auto* w = dynamic_cast<frmGameWarden*>(&f)) {
            ++wardens;
            Wait(3000);
            Check("behind the warden");
            w->cmdReturn_Click();
        } else if (auto* c = dynamic_cast<frmCustomize*>(&f)) {
            Customize(*c);
        } else if (auto* s = dynamic_cast<frmScoring*>(&f)) {
            Wait(1500);
            s->cmdReturn_Click();
        } else if (auto* a = dynamic_cast<frmAbout*>(&f)) {
            Wait(1500);
            a->cmdReturn_Click();
        }
    }

    // Makes one to six random changes, each followed by a wait and a check while the dialog stays
    // open. The number texts include negatives, blanks, words, halves, "-0" and 9e9. Seven times
    // in ten Return closes it and writes the settings file; otherwise the close box closes it.
    void Customize(frmCustomize& c) {
        static const char* const numbers[] = {"0",   "1", "15",  "25",  "999", "-1", "-99", "-5",
                                              "9e9", "",  "abc", "1.5", "2.5", " 7", "-0"};
        for (int k = Pick(1, 6); k > 0; --k) {
            switch (Pick(0, 9)) {
                case 0:
                    // Slider values stay within each slider's own min and max.
                    c.sldNumDoves.value = Pick(c.sldNumDoves.min, c.sldNumDoves.max);
                    c.sldNumDoves_Scroll();
                    c.sldNumDoves_Change();
                    break;
                case 1:
                    c.sldDoveAppear.value = Pick(c.sldDoveAppear.min, c.sldDoveAppear.max);
                    c.sldDoveAppear_Scroll();
                    c.sldDoveAppear_Change();
                    break;
                case 2:
                    c.sldGameWarden.value = Pick(c.sldGameWarden.min, c.sldGameWarden.max);
                    c.sldGameWarden_Scroll();
                    c.sldGameWarden_Change();
                    break;
                case 3:
                    c.txtLimit = numbers[Pick(0, 14)];
                    c.txtLimit_Change();
                    break;
                case 4:
                    c.txtShells = numbers[Pick(0, 14)];
                    c.txtShells_Change();
                    break;
                case 5:
                    c.txtPrice = numbers[Pick(0, 14)];
                    c.txtPrice_Change();
                    break;
                case 6:
                    c.chkPlugged.checked = !c.chkPlugged.checked;
                    c.chkPlugged_Click();
                    break;
                case 7:
                    c.chkSlowDoves.checked = !c.chkSlowDoves.checked;
                    c.chkSlowDoves_Click();
                    break;
                case 8:
                    c.chkTree.checked = !c.chkTree.checked;
                    c.chkTree_Click();
                    break;
                default:
                    // Shotgun and eject are toggled together as one action.
                    c.chkShotgun.checked = !c.chkShotgun.checked;
                    c.chkShotgun_Click();
                    c.chkShowEject.checked = !c.chkShowEject.checked;
                    c.chkShowEject_Click();
                    break;
            }
            Wait(800);
            Check("in the customize dialog");
        }
        if (Chance(70)) c.cmdReturn_Click();
        else c.Form_CloseBox();
    }

    // Records a 16-bit figure and flags a jump from above 16000 to below -16000, or back, between
    // two checks. Such a jump is the sign of a wrap rather than a real change.
    void Figure(const std::string& name, i16 v) {
        ++checks;
        auto it = last_.find(name);
        if (it != last_.end()) {
            // Saturating arithmetic never jumps across the range.
            EXPECT_FALSE((it->second > 16000 && v < -16000) || (it->second < -16000 && v > 16000))
                << name << " wrapped from " << it->second << " to " << v << " " << context_;
        }
        last_[name] = v;
    }

    // Checked like Figure, and also not allowed to fall within one hunt. The first value seen
    // after a new hunt sets the floor, and each later value raises it.
    void Growing(const std::string& name, i16 v) {
        Figure(name, v);
        auto [it, fresh] = huntFloor_.emplace(name, v);
        if (!fresh) {
            EXPECT_GE(v, it->second) << name << " went down " << context_;
            it->second = v;
        }
    }

    // Checks the location is in range, and that bonus, shells and score are never negative. The
    // gun's 0 to 5 shells must match the visible shell pictures, and the double and triple timers
    // may never run together. While the game window is loaded, each dove slot's timer must run
    // exactly when the slot is tagged, and DovesAloft must equal the tagged count.
    void Check(const char* where) {
        ++checks;
        const HuntState& g = G();
        const frmGame& game = Game();
        const std::string at = std::string(where) + " (" + context_ + ", event " + std::to_string(events) + ", tick " +
                               std::to_string(Clock().Now()) + ")";
        // An ASSERT failure returns from Check only, and Run's HasFailure then ends the soak.
        ASSERT_GE(g.Location, 0) << at;
        ASSERT_LT(g.Location, kFieldCount) << at;
        ASSERT_GE(g.ShotBonus, 0) << at;
        ASSERT_GE(g.ShellsInGun, 0) << at;
        ASSERT_LE(g.ShellsInGun, 5) << at;
        for (int k = 0; k < 5; ++k)
            ASSERT_EQ(game.pctShell[k].visible, k < g.ShellsInGun) << "shell " << k << " " << at;
        ASSERT_FALSE(game.tmrDouble.Enabled() && game.tmrTriple.Enabled()) << at;
        if (game.loaded) {
            int inUse = 0;
            for (int i = 0; i < kDoveSlots; ++i) {
                const bool tagged = !game.imgDove[i].tag.empty();
                inUse += tagged;
                ASSERT_EQ(game.tmrDove[i]->Enabled(), tagged) << "dove " << i << " " << at;
            }
            ASSERT_EQ(g.DovesAloft, inUse) << at;
        }
        ASSERT_GE(g.Score, 0) << at;
        for (const auto& [name, v] : {std::pair<const char*, i16>{"Score", g.Score},
                                      {"Money", g.Money},
                                      {"ShellsLeft", g.ShellsLeft},
                                      {"MysteryBonusPoints", g.MysteryBonusPoints},
                                      {"MysteryBonusStreak", g.MysteryBonusStreak},
                                      {"HitStreak", g.HitStreak}})
            Figure(name, v);
        for (const auto& [name, v] : {std::pair<const char*, i16>{"ShotsFired", g.ShotsFired},
                                      {"DovesBagged", g.DovesBagged},
                                      {"Bag", g.Bag},
                                      {"DoublesCount", g.DoublesCount},
                                      {"TriplesCount", g.TriplesCount}})
            Growing(name, v);
    }
};

// A fixed seed makes every run replay the same events. The limit is the virtual minutes turned
// into clock ticks.
TEST(Soak, HoursOfPlayOnTheVirtualClockKeepEveryInvariant) {
    const long long minutes = SoakMinutes();
    Soak soak(20240611u);
    soak.Run(minutes * 60 * kTicksPerSecond);
    std::cout << "[soak] " << minutes << " virtual minutes: " << soak.events << " events, " << soak.checks
              << " checks, " << soak.hunts << " hunts, " << soak.shots << " shots, " << soak.hits << " hits, "
              << soak.customizes << " customize dialogs, " << soak.wardens << " warden visits, " << soak.messages
              << " message boxes, " << soak.writes << " high scores stored\n";
    // The player really played: a soak that never shot or met the warden proves little.
    EXPECT_GT(soak.hunts, 1);
    EXPECT_GT(soak.hits, 10);
    EXPECT_GT(soak.customizes, 0);
    EXPECT_GT(soak.wardens, 0);
}

}  // namespace
}  // namespace qm
