#include "run/Program.h"

#include "forms/Desktop.h"
#include "forms/SoundOut.h"
#include "forms/WindowHost.h"
#include "hunt/frmGame.h"
#include "hunt/frmGameWarden.h"
#include "run/IniFile.h"
#include "run/ResetHunt.h"
#include "screens/ReadMe.h"
#include "screens/frmAbout.h"
#include "screens/frmScore.h"
#include "screens/frmScoring.h"
#include "screens/frmSplash.h"
#include "settings/frmCustomize.h"
#include "settings/frmLocation.h"

namespace qm {

namespace {

// Every window is made afresh at each opening, loads, and then shows; the last
// one of each kind is kept until the next opening replaces it.
template <typename F, typename... Services>
F& Open(Program& p, std::unique_ptr<F>& slot, Services&... services) {
    slot = std::make_unique<F>(p, services...);
    slot->Form_Load();
    return *slot;
}

}  // namespace

Program::Program(WindowHost& windows, SoundOut& sound, Desktop& desktop)
    : windows_(windows), sound_(sound), desktop_(desktop) {}

Program::~Program() = default;

void Program::Start() {
    // The start-up screen's load sets the version text and the sound switch.
    // Its load may end the program (the large-font warning answered Cancel).
    if (Open(*this, splash_, windows_, desktop_).loaded) windows_.ShowWindow(*splash_);
}

void Program::ShowLocation() { windows_.ShowWindow(Open(*this, location_, windows_)); }

void Program::OpenHunt() {
    // The old window's timers must be gone before the new one's are made, so
    // creation order (which breaks ties between timers) stays as designed.
    game_.reset();
    Open(*this, game_, windows_, sound_, desktop_);
    gameLoadedOnce_ = true;
    windows_.ShowWindow(*game_);
}

void Program::Terminate() {
    // The hunt window's terminate notification: it writes the settings file.
    if (gameLoadedOnce_) WriteSettingsFile(g, desktop_, windows_);
}

void Program::ShowWarden() { windows_.ShowModal(Open(*this, warden_, windows_)); }

void Program::ShowScoring() { windows_.ShowModal(Open(*this, scoring_, windows_)); }

void Program::ShowCustomize() { windows_.ShowModal(Open(*this, customize_, windows_)); }

void Program::ShowAbout() { windows_.ShowModal(Open(*this, about_, windows_)); }

void Program::OpenReadMe() { qm::OpenReadMe(desktop_); }

void Program::ResetHunt() { qm::ResetHunt(g, desktop_); }

void Program::WriteSettings() { WriteSettingsFile(g, desktop_, windows_); }

void Program::HuntAppearIntervalChanged() {
    if (game_) game_->tmrAppear.SetInterval(g.AppearInterval);
}

void Program::HuntTreeChanged() {
    if (game_) game_->imgTree.visible = IsOn(g.ShowTree);
}

void Program::ShowFinalScore() {
    // The hunt window has closed itself; its figures wait in the hunt state.
    windows_.ShowWindow(Open(*this, score_, windows_, desktop_));
}

}  // namespace qm
