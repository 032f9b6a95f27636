// A press on a flying dove: the hit, the fall, the bag, singles, doubles,
// triples, the mystery bonus and the limit messages; and the game warden.
#include "forms/TextNumber.h"
#include "forms/WindowHost.h"
#include "hunt/frmGame.h"
#include "state/HuntState.h"
#include "state/Session.h"

namespace qm {

void frmGame::imgDove_MouseDown(int i, MouseButton button) {
    if (imgDove[i].tag == "DEAD" || button == MouseButton::Right || tmrShotgunDelay.Enabled()) return;
    const int shells = g_.ShellsInGun;
    FireShot();
    if (shells == 0) return;

    // Behind the warden's window the dove may have flown off and its slot been
    // freed; marking a free slot would leave it "DEAD" with no timer for good.
    // The hit still counts.
    if (!imgDove[i].tag.empty()) {
        imgDove[i].tag = "DEAD";
        g_.DoveState[i] = 10;
    }
    g_.Bag = Add16(g_.Bag, 1);
    g_.HitStreak = Add16(g_.HitStreak, 1);
    g_.DovesBagged = Add16(g_.DovesBagged, 1);

    i16 bonus = 0;
    if (g_.HitStreak == g_.MysteryBonusStreak) {
        g_.Money = Add16(g_.Money, g_.BoxPrice);
        g_.HitStreak = 0;
        g_.MysteryBonusStreak = Add16(g_.MysteryBonusStreak, 1);
        bonus = g_.MysteryBonusPoints;
        g_.MysteryBonusPoints = Add16(g_.MysteryBonusPoints, 10);
        pctMysteryBonus.Move(2745, 90);
        tmrMysteryBonus.Start();
    }
    RefreshStatusBar();

    if (g_.Bag > g_.DoveLimit && !IsOn(g_.OverLimitWarned)) {
        windows_.MessageBox(
            "You're over the limit.  I suggest you finish now before you attract the attention of the game warden!",
            "Over the Limit", MsgIcon::Warning, MsgButtons::Ok);
        g_.OverLimitWarned = kTrue;
    }

    i16 points;
    if (tmrTriple.Enabled()) {
        tmrDouble.Stop();
        tmrTriple.Stop();
        points = Add16(g_.TriplePoints, bonus);
        g_.Money = Add16(g_.Money, 5);
        g_.TriplesCount = Add16(g_.TriplesCount, 1);
        lblMessage.caption = "GREAT SHOOTING!";
    } else if (tmrDouble.Enabled()) {
        tmrDouble.Stop();
        tmrTriple.Start();
        lblMessage.caption = "Try to get a triple!";
        points = Add16(g_.DoublePoints, bonus);
        g_.Money = Add16(g_.Money, 2);
        g_.DoublesCount = Add16(g_.DoublesCount, 1);
    } else {
        tmrDouble.Start();
        lblMessage.caption = "Go for a double!";
        points = Add16(g_.SinglePoints, bonus);
        g_.Money = Add16(g_.Money, 1);
    }

    if (g_.Bag == g_.DoveLimit)
        windows_.MessageBox("You've reached the limit on doves.  It's probably best that you finish hunting now",
                            "Dove Limit", MsgIcon::Information, MsgButtons::Ok);

    g_.Score = Add16(g_.Score, points);
    RefreshStatusBar();
    tmrStatusBar.Start();
    if (g_.Money >= g_.BoxPrice) cmdBuy.enabled = true;
}

void frmGame::tmrDouble_Timer() {
    tmrDouble.Stop();
    lblMessage.caption.clear();
}

void frmGame::tmrTriple_Timer() {
    tmrTriple.Stop();
    lblMessage.caption.clear();
}

void frmGame::tmrMysteryBonus_Timer() {
    pctMysteryBonus.Move(10035, 6855);
    tmrMysteryBonus.Stop();
}

void frmGame::CheckWarden() {
    // Not cut to whole numbers: a setting of n catches with n - 1 chances in 10.
    const float first = p_.random.Next() * 10.0f + 1.0f;
    i16 violation = 0;
    if (first <= g_.WardenChance && g_.GunCapacity > g_.BaselineGunCapacity) {
        violation = 2;
    } else {
        const float second = p_.random.Next() * 10.0f + 1.0f;
        if (second <= g_.WardenChance && g_.Bag > g_.DoveLimit) violation = 1;
    }
    if (violation == 0) return;
    g_.WardenViolation = violation;
    PlaySoundEffect("siren.wav");
    p_.ShowWarden();
    RefreshStatusBar();
}

}  // namespace qm
