// A program on the virtual clock with a fake platform and a fresh folder.
#pragma once

#include "ProgramFixture.h"
#include "hunt/frmGame.h"

namespace qm {

class HuntFixture : public ProgramFixture {
  protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        // What the start-up screen would have set for the run.
        G().SoundOn = kTrue;
        G().VersionText = "1.05";
    }

    frmGame& Game() { return *program->Game(); }

    frmGame& Hunt(int location) {
        G().Location = static_cast<i16>(location);
        program->OpenHunt();
        return Game();
    }

    // Runs the clock on.
    void Wait(long long ms) { Time().AdvanceMs(ms); }
    void Ticks(Tick n) { Time().Advance(n); }

    // The pointer moves onto the open field, so the window shows the crosshair.
    void Ready() { Game().Field_MouseMove(300, 300); }

    // Loads n shells, waiting out each reload.
    void LoadShells(int n) {
        for (int k = 0; k < n; ++k) {
            Game().cmdLoad_Click();
            Wait(840);
        }
    }

    // Launches a dove into `slot` with the three draws scripted: its interval,
    // its top and its side.
    void Launch(int slot, int top, bool fromLeft, int intervalMs = 10) {
        program->random.Script(
            {(intervalMs - 1 + 0.5f) / 75.0f, (top - 30 + 0.5f) / 3600.0f, fromLeft ? 0.25f : 0.75f});
        Game().LaunchDove(slot);
    }

    // Presses the left button on a dove; the clock stands still, so the shot's
    // delay is still running when this returns.
    void Hit(int slot) { Game().imgDove_MouseDown(slot, MouseButton::Left); }

    // Sends the dove in `slot` off the field, flying or falling, through its
    // own timer's handler, without running the clock for anything else.
    void LeaveField(int slot) {
        for (int step = 0; !Game().imgDove[slot].tag.empty(); ++step) {
            ASSERT_LT(step, 10000) << "the dove in slot " << slot << " never leaves";
            Game().tmrDove_Timer(slot);
        }
    }

    std::vector<std::string> Panels() {
        std::vector<std::string> v;
        for (const auto& p : Game().sbrStatus) v.push_back(p.text);
        return v;
    }
};

}  // namespace qm
