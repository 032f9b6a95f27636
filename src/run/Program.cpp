#include "run/Program.h"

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
template <typename F>
F& Open(Program& p, std::unique_ptr<F>& slot) {
    slot = std::make_unique<F>(p);
    slot->Form_Load();
    return *slot;
}

}  // namespace

Program::Program(Shell& s) : Session(s) {}

Program::~Program() = default;

void Program::Start() {
    // The start-up screen's load sets the version text and the sound switch.
    // Its load may end the program (the large-font warning answered Cancel).
    if (Open(*this, splash).loaded) shell.ShowWindow(*splash);
}

void Program::ShowLocation() { shell.ShowWindow(Open(*this, location)); }

void Program::OpenHunt() {
    // The old window's timers must be gone before the new one's are made, so
    // creation order (which breaks ties between timers) stays as designed.
    game.reset();
    Open(*this, game);
    gameLoadedOnce = true;
    shell.ShowWindow(*game);
}

void Program::Terminate() {
    // The hunt window's terminate notification: it writes the settings file.
    if (gameLoadedOnce) WriteSettingsFile(g, shell);
}

void Program::ShowWarden() { shell.ShowModal(Open(*this, warden)); }

void Program::ShowScoring() { shell.ShowModal(Open(*this, scoring)); }

void Program::ShowCustomize() { shell.ShowModal(Open(*this, customize)); }

void Program::ShowAbout() { shell.ShowModal(Open(*this, about)); }

void Program::OpenReadMe() { qm::OpenReadMe(shell); }

void Program::ResetHunt() { qm::ResetHunt(g, shell); }

void Program::WriteSettings() { WriteSettingsFile(g, shell); }

void Program::HuntAppearIntervalChanged() {
    if (game) game->tmrAppear.SetInterval(g.AppearInterval);
}

void Program::HuntTreeChanged() {
    if (game) game->imgTree.visible = IsOn(g.ShowTree);
}

void Program::ShowFinalScore() {
    // The hunt window has closed itself; its figures wait in the hunt state.
    shell.ShowWindow(Open(*this, score));
}

}  // namespace qm
