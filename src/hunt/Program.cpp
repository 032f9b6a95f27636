#include "Program.h"

#include "../settings/IniFile.h"
#include "../settings/frmCustomize.h"
#include "../screens/ReadMe.h"
#include "../screens/frmAbout.h"
#include "../screens/frmScore.h"
#include "../screens/frmScoring.h"
#include "../screens/frmSplash.h"
#include "../settings/frmLocation.h"
#include "frmGame.h"
#include "frmGameWarden.h"

namespace qm {

Program::Program(Shell& s) : shell(s) {}

Program::~Program() = default;

void Program::Start() {
    // The start-up screen's load sets the version text and the sound switch.
    splash = std::make_unique<frmSplash>(*this);
    splash->Form_Load();
    if (splash->loaded) shell.ShowWindow(*splash);
}

void Program::ShowLocation() {
    location = std::make_unique<frmLocation>(*this);
    location->Form_Load();
    shell.ShowWindow(*location);
}

void Program::OpenHunt() {
    // The old window's timers must be gone before the new one's are made, so
    // creation order (which breaks ties between timers) stays as designed.
    game.reset();
    game = std::make_unique<frmGame>(*this);
    game->Form_Load();
    gameLoadedOnce = true;
    shell.ShowWindow(*game);
}

void Program::Terminate() {
    // The hunt window's terminate notification: it writes the settings file.
    if (gameLoadedOnce) WriteSettingsFile(g, shell);
}

void Program::ShowWarden() {
    warden = std::make_unique<frmGameWarden>(*this);
    warden->Form_Load();
    shell.ShowModal(*warden);
}

void Program::ShowScoring() {
    scoring = std::make_unique<frmScoring>(*this);
    scoring->Form_Load();
    shell.ShowModal(*scoring);
}

void Program::ShowCustomize() {
    customize = std::make_unique<frmCustomize>(*this);
    customize->Form_Load();
    shell.ShowModal(*customize);
}

void Program::ShowAbout() {
    about = std::make_unique<frmAbout>(*this);
    about->Form_Load();
    shell.ShowModal(*about);
}

void Program::OpenReadMe() { qm::OpenReadMe(shell); }

void Program::ShowFinalScore() {
    // The hunt window has closed itself; its figures wait in the hunt state.
    score = std::make_unique<frmScore>(*this);
    score->Form_Load();
    shell.ShowWindow(*score);
}

}  // namespace qm
