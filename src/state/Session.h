// What every window of a run shares: the clock, the random source and the hunt
// state, and the way to ask for the next window. Windows see only this and the
// platform's services each one is handed; the run above them (Program) decides
// which window answers.
#pragma once

#include "forms/Clock.h"
#include "forms/Random.h"
#include "state/HuntState.h"

namespace qm {

class Session {
  public:
    Session() = default;
    virtual ~Session() = default;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Clock clock;
    RandomSource random;
    HuntState g;

    // The road from window to window.
    virtual void ShowLocation() = 0;
    virtual void OpenHunt() = 0;
    virtual void ShowScoring() = 0;
    virtual void ShowWarden() = 0;
    virtual void ShowCustomize() = 0;
    virtual void ShowAbout() = 0;
    virtual void OpenReadMe() = 0;
    virtual void ShowFinalScore() = 0;

    // Starts a hunt from the chosen field's defaults, then re-reads the settings file.
    virtual void ResetHunt() = 0;
    // Writes the settings file (a failure is shown to the player, never lost silently).
    virtual void WriteSettings() = 0;

    // The customize dialog changed what the open hunt window shows or times:
    // the appear interval, the tree.
    virtual void HuntAppearIntervalChanged() = 0;
    virtual void HuntTreeChanged() = 0;
};

}  // namespace qm
