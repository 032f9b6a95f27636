// Doves come in at random from either edge, flap across the field on their own
// timers, and leave it; a hit dove falls straight down.
#include <cmath>

#include "forms/TextNumber.h"
#include "hunt/frmGame.h"
#include "state/HuntState.h"
#include "state/Session.h"

namespace qm {

namespace {

// Int() of the rules: the largest whole number not above x, in single precision.
int IntOf(float x) { return static_cast<int>(std::floor(x)); }

struct Frame {
    const PictureInfo* picture;
    i16 next;
};

// Indexed by DoveState: the picture the next tick shows and the state after it.
const Frame* FrameFor(i16 state) {
    static const Frame frames[] = {
        {nullptr, 0},
        {FindPicture("imgDoveRight1"), 2},
        {FindPicture("imgDoveRight2"), 3},
        {FindPicture("imgDoveRight3"), 4},
        {FindPicture("imgDoveRight4"), 1},
        {FindPicture("imgDoveLeft1"), 6},
        {FindPicture("imgDoveLeft2"), 7},
        {FindPicture("imgDoveLeft3"), 8},
        {FindPicture("imgDoveLeft4"), 5},
        {nullptr, 0},
        {FindPicture("imgDoveHit"), 11},
        {FindPicture("imgDoveDown1"), 12},
        {FindPicture("imgDoveDown2"), 13},
        {FindPicture("imgDoveDown1"), 11},
    };
    if (state < 1 || state > 13 || !frames[state].picture) return nullptr;
    return &frames[state];
}

constexpr int kFallStep = 90;
constexpr int kFallEndAboveGround = 2000;

}  // namespace

void frmGame::tmrAppear_Timer() {
    // The draw comes on every tick, also when no dove can come.
    const int n = IntOf(session_.random.Next() * 10.0f) + 1;
    if (hunt_.DovesAloft < hunt_.DoveCount && n <= hunt_.DoveFrequency) {
        for (int i = 0; i < hunt_.DoveCount && i < kDoveSlots; ++i) {
            if (imgDove[i].tag.empty()) {
                LaunchDove(i);
                break;
            }
        }
    }
}

void frmGame::LaunchDove(int slot) {
    Timer& timer = *tmrDove[slot];
    Image& dove = imgDove[slot];
    timer.Start();
    timer.SetInterval(IntOf(session_.random.Next() * 75.0f) + 1);
    const int top = IntOf(session_.random.Next() * 3600.0f) + 30;
    const int side = IntOf(session_.random.Next() * 2.0f) + 1;
    int step;
    if (side == 1) {
        dove.left = 0;
        step = IsOn(hunt_.SlowDoves) ? 10 : 200;
        hunt_.DoveState[slot] = 1;
    } else {
        dove.left = Line1_0_X1;
        step = IsOn(hunt_.SlowDoves) ? -10 : -200;
        hunt_.DoveState[slot] = 5;
    }
    dove.tag = SignedText(step);
    dove.top = top;
    hunt_.DovesAloft = Add16(hunt_.DovesAloft, 1);
}

void frmGame::tmrDove_Timer(int i) {
    Image& dove = imgDove[i];
    if (dove.tag == "DEAD") {
        AnimateFall(i);
        return;
    }
    if (hunt_.DoveState[i] >= 1 && hunt_.DoveState[i] <= 8) {
        const Frame* f = FrameFor(hunt_.DoveState[i]);
        dove.SetPicture(*f->picture);
        hunt_.DoveState[i] = f->next;
    }
    // Every dove tick repaints all five doves; the view repaints the field after
    // each pump step, so nothing is to be done here.
    dove.visible = true;
    const float step = static_cast<float>(LeadingNumber(dove.tag));
    dove.left = static_cast<float>(dove.left) + step;
    if ((dove.left > Line1_0_X1 && step > 0) || (dove.left < 0 && step < 0)) {
        tmrDove[i]->Stop();
        dove.visible = false;
        dove.tag.clear();
        hunt_.DovesAloft = Sub16(hunt_.DovesAloft, 1);
    }
}

void frmGame::AnimateFall(int slot) {
    Image& dove = imgDove[slot];
    if (const Frame* f = FrameFor(hunt_.DoveState[slot]); f && hunt_.DoveState[slot] >= 10) {
        dove.SetPicture(*f->picture);
        hunt_.DoveState[slot] = f->next;
    }
    dove.top = static_cast<float>(dove.top) + kFallStep;
    if (static_cast<float>(dove.top) > static_cast<float>(Line1_1_Y1 - kFallEndAboveGround)) {
        tmrDove[slot]->Stop();
        dove.visible = false;
        dove.tag.clear();
        hunt_.DovesAloft = Sub16(hunt_.DovesAloft, 1);
    }
}

}  // namespace qm
