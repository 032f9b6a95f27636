/*
 * The game warden's penalty window. Form_Load reads WardenViolation from the session's shared hunt
 * state, picks the picture and message for that offence, and applies the penalty to that state
 * before the window is shown. Return or the close box clears loaded and asks the window host to
 * close the window.
 */
#include "hunt/frmGameWarden.h"

#include "forms/TextNumber.h"
#include "forms/WindowHost.h"
#include "state/HuntState.h"
#include "state/Session.h"

namespace qm {

frmGameWarden::frmGameWarden(Session& session, WindowHost& windows)
    : Form(kName), session_(session), windows_(windows) {
    caption = "Game Warden appears!";
    width = 3990;
    height = 7065;
    pctWarden = Image("pctWarden", 45, 45, "", true);
    pctWarden.width = 3915;
    pctWarden.height = 4785;
}

void frmGameWarden::Form_Load() {
    CentreOn(windows_);
    HuntState& g = session_.g;
    // Violations 1 and 2 are checked separately. Any other value leaves the picture, the message
    // and the state untouched.
    if (g.WardenViolation == 1) {
        pctWarden.SetPicture("pcpTooManyDoves");
        lblMessage.caption = "The Game Warden takes half of your points and fines you half of your money!";
        g.Score = HalfToEven(g.Score);
        g.Money = HalfToEven(g.Money);
    }
    if (g.WardenViolation == 2) {
        pctWarden.SetPicture("pcpTooManyShells");
        lblMessage.caption =
            "The Game Warden takes half of your shells, plugs your gun, and fines you half of your money!";
        // Plugging the gun puts its capacity back to the baseline.
        g.GunCapacity = g.BaselineGunCapacity;
        g.ShellsLeft = HalfToEven(g.ShellsLeft);
        g.Money = HalfToEven(g.Money);
    }
    loaded = true;
}

void frmGameWarden::cmdReturn_Click() {
    loaded = false;
    windows_.CloseWindow(*this);
}

}  // namespace qm
