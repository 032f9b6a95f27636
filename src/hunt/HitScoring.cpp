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
    const int shells = hunt_.ShellsInGun;
    FireShot();
    if (shells == 0) return;

    // Behind the warden's window the dove may have flown off and its slot been
    // freed; marking a free slot would leave it "DEAD" with no timer for good.
    // The hit still counts.
    if (!imgDove[i].tag.empty()) {
        imgDove[i].tag = "DEAD";
        hunt_.DoveState[i] = 10;
    }
    hunt_.Bag = Add16(hunt_.Bag, 1);
    hunt_.HitStreak = Add16(hunt_.HitStreak, 1);
    hunt_.DovesBagged = Add16(hunt_.DovesBagged, 1);

    i16 bonus = 0;
    if (hunt_.HitStreak == hunt_.MysteryBonusStreak) {
        hunt_.Money = Add16(hunt_.Money, hunt_.BoxPrice);
        hunt_.HitStreak = 0;
        hunt_.MysteryBonusStreak = Add16(hunt_.MysteryBonusStreak, 1);
        bonus = hunt_.MysteryBonusPoints;
        hunt_.MysteryBonusPoints = Add16(hunt_.MysteryBonusPoints, 10);
        pctMysteryBonus.Move(2745, 90);
        tmrMysteryBonus.Start();
    }
    RefreshStatusBar();

    if (hunt_.Bag > hunt_.DoveLimit && !IsOn(hunt_.OverLimitWarned)) {
        windows_.MessageBox(
            "You're over the limit.  I suggest you finish now before you attract the attention of the game warden!",
            "Over the Limit", MsgIcon::Warning, MsgButtons::Ok);
        hunt_.OverLimitWarned = kTrue;
    }

    i16 points;
    if (tmrTriple.Enabled()) {
        tmrDouble.Stop();
        tmrTriple.Stop();
        points = Add16(hunt_.TriplePoints, bonus);
        hunt_.Money = Add16(hunt_.Money, 5);
        hunt_.TriplesCount = Add16(hunt_.TriplesCount, 1);
        lblMessage.caption = "GREAT SHOOTING!";
    } else if (tmrDouble.Enabled()) {
        tmrDouble.Stop();
        tmrTriple.Start();
        lblMessage.caption = "Try to get a triple!";
        points = Add16(hunt_.DoublePoints, bonus);
        hunt_.Money = Add16(hunt_.Money, 2);
        hunt_.DoublesCount = Add16(hunt_.DoublesCount, 1);
    } else {
        tmrDouble.Start();
        lblMessage.caption = "Go for a double!";
        points = Add16(hunt_.SinglePoints, bonus);
        hunt_.Money = Add16(hunt_.Money, 1);
    }

    if (hunt_.Bag == hunt_.DoveLimit)
        windows_.MessageBox("You've reached the limit on doves.  It's probably best that you finish hunting now",
                            "Dove Limit", MsgIcon::Information, MsgButtons::Ok);

    hunt_.Score = Add16(hunt_.Score, points);
    RefreshStatusBar();
    tmrStatusBar.Start();
    if (hunt_.Money >= hunt_.BoxPrice) cmdBuy.enabled = true;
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
    const float first = session_.random.Next() * 10.0f + 1.0f;
    i16 violation = 0;
    if (first <= hunt_.WardenChance && hunt_.GunCapacity > hunt_.BaselineGunCapacity) {
        violation = 2;
    } else {
        const float second = session_.random.Next() * 10.0f + 1.0f;
        if (second <= hunt_.WardenChance && hunt_.Bag > hunt_.DoveLimit) violation = 1;
    }
    if (violation == 0) return;
    hunt_.WardenViolation = violation;
    PlaySoundEffect("siren.wav");
    session_.ShowWarden();
    RefreshStatusBar();
}

}  // namespace qm
