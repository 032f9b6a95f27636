// The pump shotgun: shots, the empty click, loading shell by shell, the pause
// after each, buying boxes, the pointer as the gun's ready signal, game over.
#include <algorithm>

#include "forms/TextNumber.h"
#include "hunt/frmGame.h"
#include "state/HuntState.h"
#include "state/Session.h"

namespace qm {

namespace {
// Intervals of tmrShotgunDelay after a shot and after loading a shell. While it runs, presses on
// the field and on doves do nothing and the pointer shows NoDrop.
constexpr int kShotDelay = 570;
constexpr int kReloadDelay = 840;
// The spent shell's starting left; the kEject offsets in ShotEffects.cpp are added to it.
constexpr int kEjectLeft = 5200;
}  // namespace

// Presses count only under the crosshair and while doves can appear; game over stops tmrAppear. A
// right press loads a shell when the Load button is enabled and no pause runs.
void frmGame::frmGame_MouseDown(MouseButton button, int, int) {
    if (pointer != Pointer::Crosshair || !tmrAppear.Enabled()) return;
    if (button == MouseButton::Right) {
        if (cmdLoad.enabled && !tmrShotgunDelay.Enabled()) Load();
        return;
    }
    if (tmrShotgunDelay.Enabled()) return;
    FireShot();
    // Only presses on no picture reach here, so a miss, or a click with an empty gun, breaks the
    // hit streak.
    hunt_.HitStreak = 0;
}

void frmGame::FireShot() {
    if (hunt_.ShellsInGun == 0) {
        PlaySoundEffect("click.wav");
        return;
    }
    PlaySoundEffect("shotgun2.wav");
    hunt_.ShotgunDelay = kShotDelay;
    tmrShotgunDelay.SetInterval(hunt_.ShotgunDelay);
    tmrShotgunDelay.Start();
    hunt_.ShotsFired = Add16(hunt_.ShotsFired, 1);
    hunt_.ShellsInGun = Sub16(hunt_.ShellsInGun, 1);
    // The mark hidden is the one Load showed for this shell: with 3 loaded, the count drops to 2
    // and pctShell[2] goes.
    if (hunt_.ShellsInGun >= 0 && hunt_.ShellsInGun < kShellSlots) pctShell[hunt_.ShellsInGun].visible = false;
    if (hunt_.ShellsLeft > 0 && hunt_.ShellsInGun < hunt_.GunCapacity) cmdLoad.enabled = true;
    hunt_.ShotBonus = std::max<i16>(Sub16(hunt_.ShotBonus, 1), 0);
    // A flight already under way is not restarted. EjectTop is the ground line minus the shell
    // picture's height in twips, rounded half to even and saturated to 16 bits.
    if (IsOn(hunt_.ShowEject) && hunt_.EjectPhase == 99) {
        hunt_.EjectLeft = kEjectLeft;
        hunt_.EjectTop = Saturate16(static_cast<long long>(
            RoundHalfEven(Line1_1_Y1 - static_cast<double>(FindPicture("imgShell1_0")->height * kTwipsPerPixel))));
        imgShell.top = hunt_.EjectTop;
        hunt_.EjectPhase = 0;
    }
    RefreshStatusBar();
    // Game over: the gun is empty, no shells are in reserve, and the money cannot buy a box.
    if (hunt_.ShellsInGun <= 0 && hunt_.Money < hunt_.BoxPrice && hunt_.ShellsLeft <= 0) {
        pctGameOver.Move(3105, 1300);
        tmrAppear.Stop();
        cmdBuy.enabled = false;
    }
    // The smoke goes where ShowShotgunZone put it for the current aim.
    for (Image& smoke : imgSmoke) smoke.top = hunt_.SmokeTop;
    for (Image& smoke : imgSmoke) smoke.left = hunt_.SmokeLeft;
    CheckWarden();
}

void frmGame::cmdLoad_Click() { Load(); }

// Load checks nothing itself; callers rely on cmdLoad being enabled. It disables the button, and
// tmrShotgunDelay_Timer enables it again while shells remain and the gun has room.
void frmGame::Load() {
    PlaySoundEffect("Pump Reload.wav");
    hunt_.ShotgunDelay = kReloadDelay;
    tmrShotgunDelay.SetInterval(hunt_.ShotgunDelay);
    tmrShotgunDelay.Start();
    cmdLoad.enabled = false;
    hunt_.ShellsInGun = Add16(hunt_.ShellsInGun, 1);
    if (hunt_.ShellsInGun >= 1 && hunt_.ShellsInGun <= 5) pctShell[hunt_.ShellsInGun - 1].visible = true;
    hunt_.ShellsLeft = Sub16(hunt_.ShellsLeft, 1);
    RefreshStatusBar();
}

void frmGame::tmrShotgunDelay_Timer() {
    tmrShotgunDelay.Stop();
    pointer = Pointer::Crosshair;
    if (hunt_.ShellsLeft > 0 && hunt_.ShellsInGun < hunt_.GunCapacity) cmdLoad.enabled = true;
}

// Relies on cmdBuy being enabled only while the money covers a box. Each purchase costs 5 bonus
// points, never going below zero.
void frmGame::cmdBuy_Click() {
    hunt_.Money = Sub16(hunt_.Money, hunt_.BoxPrice);
    hunt_.ShellsLeft = Add16(hunt_.ShellsLeft, hunt_.ShellsPerBox);
    PlaySoundEffect("cashreg.wav");
    hunt_.ShotBonus = std::max<i16>(Sub16(hunt_.ShotBonus, 5), 0);
    RefreshStatusBar();
    if (hunt_.Money < hunt_.BoxPrice) cmdBuy.enabled = false;
    if (hunt_.ShellsInGun < hunt_.GunCapacity) cmdLoad.enabled = true;
}

void frmGame::frmGame_MouseMove(int x, int y) {
    const bool inside = x < Line1_0_X1 && y < Line1_1_Y1;
    if (inside) {
        pointer = Pointer::Crosshair;
        AimUpdate(x);
    } else {
        pointer = Pointer::Arrow;
    }
    // During the pause the field shows NoDrop instead of the crosshair, so frmGame_MouseDown
    // ignores presses until tmrShotgunDelay_Timer restores it.
    if (inside && tmrShotgunDelay.Enabled()) pointer = Pointer::NoDrop;
}

// x is relative to the tree; the pointer over it always shows NoDrop.
void frmGame::imgTree_MouseMove(int x, int) {
    imgTree.pointer = Pointer::NoDrop;
    TreeAimUpdate(x);
}

}  // namespace qm
