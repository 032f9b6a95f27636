#include "Program.h"

#include "../settings/IniFile.h"
#include "../screens/frmScoring.h"
#include "frmGame.h"
#include "frmGameWarden.h"

namespace qm {

Program::Program(Shell& s) : shell(s) {}

Program::~Program() = default;

void Program::Start() {
    g.SoundOn = kTrue;
    g.VersionText = "1.05";
    OpenHunt();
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

// The customize dialog, the About box, the read-me and the final score come
// with their own windows; until then these open nothing.
void Program::ShowCustomize() {}
void Program::ShowAbout() {}
void Program::OpenReadMe() {}
void Program::ShowFinalScore() {}

}  // namespace qm
