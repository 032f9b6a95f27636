// What goes with a shot but changes no rule: the shotgun turning with the
// pointer, the muzzle smoke, and the spent shell flying out.
#include <array>

#include "hunt/frmGame.h"
#include "state/HuntState.h"
#include "state/Session.h"

namespace qm {

namespace {

struct SmokePlace {
    i16 left, top;
};
// Per aim zone, far left (0) to far right (8).
constexpr std::array<SmokePlace, frmGame::kShotgunZones> kSmoke{{{3645, 5085},
                                                                 {3870, 4905},
                                                                 {4185, 4770},
                                                                 {4500, 4725},
                                                                 {4905, 4635},
                                                                 {5265, 4725},
                                                                 {6625, 4815},
                                                                 {5895, 4950},
                                                                 {6300, 5130}}};
// Window x below each of these falls in the zone of its index.
constexpr std::array<int, frmGame::kShotgunZones - 1> kZoneEdge{1300, 2200, 3100, 3900, 5700, 6300, 6900, 7200};

struct EjectStep {
    int offset;  // from EjectLeft
    int rise;    // twips up (negative: down)
};
// The spent shell's flight, one step a tick of its timer; a picture a step.
constexpr int kEjectSteps = 10;
constexpr std::array<EjectStep, kEjectSteps> kEject{{{50, 100},
                                                     {150, 200},
                                                     {250, 300},
                                                     {350, 350},
                                                     {450, 350},
                                                     {550, -350},
                                                     {650, -350},
                                                     {750, -300},
                                                     {850, -200},
                                                     {900, -100}}};

}  // namespace

void frmGame::AimUpdate(int x) {
    if (!IsOn(hunt_.ShowShotgun)) {
        for (Image& gun : imgShotgun) gun.visible = false;
        return;
    }
    int zone = 0;
    while (zone < static_cast<int>(kZoneEdge.size()) && x >= kZoneEdge[zone]) ++zone;
    ShowShotgunZone(zone);
}

void frmGame::TreeAimUpdate(int x) {
    if (!IsOn(hunt_.ShowShotgun)) {
        for (Image& gun : imgShotgun) gun.visible = false;
        return;
    }
    ShowShotgunZone(x < 400 ? 5 : x < 1700 ? 6 : x < 2400 ? 7 : 8);
}

void frmGame::ShowShotgunZone(int zone) {
    hunt_.SmokeLeft = kSmoke[zone].left;
    hunt_.SmokeTop = kSmoke[zone].top;
    for (int i = 0; i < kShotgunZones; ++i) imgShotgun[i].visible = i == zone;
}

void frmGame::tmrShellAnimation_Timer() {
    if (hunt_.EjectPhase == 99) {
        imgShell.visible = false;
        return;
    }
    const int p = hunt_.EjectPhase;
    if (p < 0 || p >= kEjectSteps) {  // cannot happen; an idle animation is the safe answer
        hunt_.EjectPhase = 99;
        return;
    }
    imgShell.left = hunt_.EjectLeft + kEject[p].offset;
    imgShell.top = imgShell.top - kEject[p].rise;
    hunt_.EjectPhase = p == kEjectSteps - 1 ? 99 : static_cast<i16>(p + 1);
    switch (p) {
        case 0: imgSmoke[0].visible = true; break;
        case 1:
            imgSmoke[0].visible = false;
            imgSmoke[1].visible = true;
            break;
        case 2:
            imgSmoke[1].visible = false;
            imgSmoke[2].visible = true;
            break;
        case 3:
            imgSmoke[2].visible = false;
            imgSmoke[3].visible = true;
            break;
        case 4: imgSmoke[3].visible = false; break;
        default: break;
    }
    if (hunt_.EjectPhase != 99) {
        imgShell.visible = true;
        static const auto frames = [] {
            std::array<const PictureInfo*, kEjectSteps> f{};
            for (int k = 0; k < kEjectSteps; ++k) f[k] = FindPicture("imgShell1_" + std::to_string(k));
            return f;
        }();
        imgShell.SetPicture(*frames[hunt_.EjectPhase]);
    }
}

}  // namespace qm
