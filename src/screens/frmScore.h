// The final score: the hunt's figures, the high score and the hunter's name.
#pragma once

#include <string_view>

#include "forms/Form.h"
#include "forms/InputControls.h"
#include "forms/Int16.h"
#include "state/HuntState.h"

namespace qm {

class Session;
class Desktop;
class WindowHost;

// The high score text as a number: its leading number, halves to even; a
// hand-edited value beyond 16 bits counts as the nearest 16-bit value.
i16 HighScoreValue(std::string_view text);

// Hits per shot in whole per cent, halves to even, worked out exactly so that
// 23 hits in 40 shots (57.5) gives 58. No shots give 0.
i16 HitPercent(i16 hits, i16 shots);

class frmScore : public Form {
  public:
    static constexpr const char* kName = "frmScore";

    frmScore(Session& session, WindowHost& windows, Desktop& desktop);

    Label lblName{"Hunter's Name:"};
    TextBox txtName{"", 0, 0, kHighScoreNameMaxChars};
    Label lblFinalScore{"Final Score:"};
    Label lblScore{"0"};
    Label lblKills{"Number of Doves bagged:"};
    Label lblSingles{"0"};
    Label lblNumDoubles{"Number of doubles:"};
    Label lblDoubles{"0"};
    Label lblNumTriples{"Number of triples:"};
    Label lblTriples{"0"};
    Label lblNumShotsFired{"Number of shots fired:"};
    Label lblShotsFired{"0"};
    Label lblHitRatio{"Hit Percent:"};
    Label lblPercent{"0"};
    Label lblHighScoreText{"Current High Score:"};
    Label lblHighScore{"0"};
    Button cmdRestart{"&New Hunt"};
    Button cmdExit{"E&xit"};

    i16 NewHighScoreSet = kFalse;

    void Form_Load();
    void txtName_Change(const std::string& text);
    void cmdRestart_Click();
    void cmdExit_Click();
    // The window system's close command: takes no name and writes nothing.
    void Form_CloseBox();

  private:
    // Keeps the new high score and the typed name, unless the hunt was eased.
    void StoreHighScore();

    Session& session_;
    WindowHost& windows_;
    Desktop& desktop_;
};

}  // namespace qm
