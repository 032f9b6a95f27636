// One run of the game: the shared session and the windows. Every window
// reaches the others through the session's road, which Program answers.
#pragma once

#include <memory>

#include "state/Session.h"

namespace qm {

class WindowHost;
class SoundOut;
class Desktop;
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
    Program(WindowHost& windows, SoundOut& sound, Desktop& desktop);
    ~Program() override;

    // The windows last opened of each kind (null before the first opening).
    // The hunt window is the open hunt's, or the last hunt's once it closed.
    frmGame* Game() const { return game_.get(); }
    frmScoring* Scoring() const { return scoring_.get(); }
    frmAbout* About() const { return about_.get(); }
    frmGameWarden* Warden() const { return warden_.get(); }
    frmCustomize* Customize() const { return customize_.get(); }
    frmSplash* Splash() const { return splash_.get(); }
    frmLocation* Location() const { return location_.get(); }
    frmScore* Score() const { return score_.get(); }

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

  private:
    WindowHost& windows_;
    SoundOut& sound_;
    Desktop& desktop_;

    // The hunt window; a new one is made for every hunt, so its timers and
    // pictures start as designed.
    std::unique_ptr<frmGame> game_;
    bool gameLoadedOnce_ = false;
    // Modal windows, made afresh at every opening and kept until the next.
    std::unique_ptr<frmScoring> scoring_;
    std::unique_ptr<frmAbout> about_;
    std::unique_ptr<frmGameWarden> warden_;
    std::unique_ptr<frmCustomize> customize_;
    // The other windows of the road, shown one at a time, each made afresh
    // when it opens and kept until it opens again.
    std::unique_ptr<frmSplash> splash_;
    std::unique_ptr<frmLocation> location_;
    std::unique_ptr<frmScore> score_;
};

}  // namespace qm
