// A program on the virtual clock with a fake platform, for the road of windows.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "screens/frmAbout.h"
#include "screens/frmScore.h"
#include "screens/frmSplash.h"
#include "settings/frmLocation.h"
#include "support/ProgramFixture.h"

namespace qm {

class RoadFixture : public ProgramFixture {
  protected:
    bool SettingsWritten() const { return std::filesystem::exists(dir.Path() / "quillmarsh.ini"); }

    // Starts the run and walks to the location chooser.
    frmLocation& ToChooser() {
        program->Start();
        program->Splash()->cmdBegin_Click();
        return *program->Location();
    }
    // The state a finished hunt leaves for the score screen.
    void Finished(int score, int shotBonus, int bagged, int shots) {
        G().Score = static_cast<i16>(score);
        G().ShotBonus = static_cast<i16>(shotBonus);
        G().DovesBagged = static_cast<i16>(bagged);
        G().ShotsFired = static_cast<i16>(shots);
    }
};

}  // namespace qm
