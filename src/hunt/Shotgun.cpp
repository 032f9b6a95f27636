// The pump shotgun: shots, the empty click, loading shell by shell, the pause
// after each, buying boxes, the pointer as the gun's ready signal, game over.
#include <algorithm>

#include "forms/TextNumber.h"
#include "hunt/frmGame.h"
#include "state/HuntState.h"
#include "state/Session.h"

namespace qm {

namespace {
constexpr int kShotDelay = 570;
constexpr int kReloadDelay = 840;
constexpr int kEjectLeft = 5200;
}  // namespace

void frmGame::frmGame_MouseDown(MouseButton button, int, int) {
    if (pointer != Pointer::Crosshair || !tmrAppear.Enabled()) return;
    if (button == MouseButton::Right) {
        if (cmdLoad.enabled && !tmrShotgunDelay.Enabled()) Load();
        return;
    }
    if (tmrShotgunDelay.Enabled()) return;
    FireShot();
    g_.HitStreak = 0;
}

void frmGame::FireShot() {
    if (g_.ShellsInGun == 0) {
        PlaySoundEffect("click.wav");
        return;
    }
    PlaySoundEffect("shotgun2.wav");
    g_.ShotgunDelay = kShotDelay;
    tmrShotgunDelay.SetInterval(g_.ShotgunDelay);
    tmrShotgunDelay.Start();
    g_.ShotsFired = Add16(g_.ShotsFired, 1);
    g_.ShellsInGun = Sub16(g_.ShellsInGun, 1);
    if (g_.ShellsInGun >= 0 && g_.ShellsInGun < kShellSlots) pctShell[g_.ShellsInGun].visible = false;
    if (g_.ShellsLeft > 0 && g_.ShellsInGun < g_.GunCapacity) cmdLoad.enabled = true;
    g_.ShotBonus = std::max<i16>(Sub16(g_.ShotBonus, 1), 0);
    if (IsOn(g_.ShowEject) && g_.EjectPhase == 99) {
        g_.EjectLeft = kEjectLeft;
        g_.EjectTop = Saturate16(static_cast<long long>(
            RoundHalfEven(Line1_1_Y1 - static_cast<double>(FindPicture("imgShell1_0")->height * kTwipsPerPixel))));
        imgShell.top = g_.EjectTop;
        g_.EjectPhase = 0;
    }
    RefreshStatusBar();
    if (g_.ShellsInGun <= 0 && g_.Money < g_.BoxPrice && g_.ShellsLeft <= 0) {
        pctGameOver.Move(3105, 1300);
        tmrAppear.Stop();
        cmdBuy.enabled = false;
    }
    for (Image& smoke : imgSmoke) smoke.top = g_.SmokeTop;
    for (Image& smoke : imgSmoke) smoke.left = g_.SmokeLeft;
    CheckWarden();
}

void frmGame::cmdLoad_Click() { Load(); }

void frmGame::Load() {
    PlaySoundEffect("Pump Reload.wav");
    g_.ShotgunDelay = kReloadDelay;
    tmrShotgunDelay.SetInterval(g_.ShotgunDelay);
    tmrShotgunDelay.Start();
    cmdLoad.enabled = false;
    g_.ShellsInGun = Add16(g_.ShellsInGun, 1);
    if (g_.ShellsInGun >= 1 && g_.ShellsInGun <= 5) pctShell[g_.ShellsInGun - 1].visible = true;
    g_.ShellsLeft = Sub16(g_.ShellsLeft, 1);
    RefreshStatusBar();
}

void frmGame::tmrShotgunDelay_Timer() {
    tmrShotgunDelay.Stop();
    pointer = Pointer::Crosshair;
    if (g_.ShellsLeft > 0 && g_.ShellsInGun < g_.GunCapacity) cmdLoad.enabled = true;
}

void frmGame::cmdBuy_Click() {
    g_.Money = Sub16(g_.Money, g_.BoxPrice);
    g_.ShellsLeft = Add16(g_.ShellsLeft, g_.ShellsPerBox);
    PlaySoundEffect("cashreg.wav");
    g_.ShotBonus = std::max<i16>(Sub16(g_.ShotBonus, 5), 0);
    RefreshStatusBar();
    if (g_.Money < g_.BoxPrice) cmdBuy.enabled = false;
    if (g_.ShellsInGun < g_.GunCapacity) cmdLoad.enabled = true;
}

void frmGame::frmGame_MouseMove(int x, int y) {
    const bool inside = x < Line1_0_X1 && y < Line1_1_Y1;
    if (inside) {
        pointer = Pointer::Crosshair;
        AimUpdate(x);
    } else {
        pointer = Pointer::Arrow;
    }
    if (inside && tmrShotgunDelay.Enabled()) pointer = Pointer::NoDrop;
}

void frmGame::imgTree_MouseMove(int x, int) {
    imgTree.pointer = Pointer::NoDrop;
    TreeAimUpdate(x);
}

}  // namespace qm
