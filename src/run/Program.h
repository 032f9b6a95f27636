// One run of the game: the shared session and the windows. Every window
// reaches the others through the session's road, which Program answers.
#pragma once

#include <memory>

#include "state/Session.h"

namespace qm {

class frmGame;
class frmScoring;
class frmSplash;
class frmLocation;
class frmScore;
class frmAbout;
class frmGameWarden;
class frmCustomize;

class Program final : public Session {
  public:
    explicit Program(Shell& shell);
    ~Program() override;

    // The hunt window; a new one is made for every hunt, so its timers and
    // pictures start as designed.
    std::unique_ptr<frmGame> game;
    bool gameLoadedOnce = false;
    // Modal windows, made afresh at every opening and kept until the next.
    std::unique_ptr<frmScoring> scoring;
    std::unique_ptr<frmAbout> about;
    std::unique_ptr<frmGameWarden> warden;
    std::unique_ptr<frmCustomize> customize;
    // The other windows of the road, shown one at a time, each made afresh
    // when it opens and kept until it opens again.
    std::unique_ptr<frmSplash> splash;
    std::unique_ptr<frmLocation> location;
    std::unique_ptr<frmScore> score;

    // Opens the first window of the run: the start-up screen.
    void Start();
    // Opens the location chooser (from the start-up screen or the final score).
    void ShowLocation() override;
    // Loads and shows a hunt window for the current Location.
    void OpenHunt() override;
    // The last window has closed and the program ends: the hunt window's
    // terminate notification runs if it was ever loaded.
    void Terminate();

    // Windows the hunt window opens.
    void ShowScoring() override;
    void ShowWarden() override;
    void ShowCustomize() override;
    void ShowAbout() override;
    void OpenReadMe() override;
    void ShowFinalScore() override;

    void ResetHunt() override;
    void WriteSettings() override;
    void HuntAppearIntervalChanged() override;
    void HuntTreeChanged() override;
};

}  // namespace qm
