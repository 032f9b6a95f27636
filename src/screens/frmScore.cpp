#include "screens/frmScore.h"

#include "forms/Desktop.h"
#include "forms/TextNumber.h"
#include "forms/WindowHost.h"
#include "state/Session.h"

namespace qm {

i16 HighScoreValue(std::string_view text) {
    const double v = RoundHalfEven(LeadingNumber(text));
    if (v >= 32767.0) return 32767;
    if (v <= -32768.0) return -32768;
    return static_cast<i16>(v);
}

i16 HitPercent(i16 hits, i16 shots) {
    if (shots <= 0) return 0;
    const long long num = 100LL * hits;
    long long q = num / shots;
    long long r = num % shots;
    if (r < 0) {  // floor division, so the rounding below sees a remainder in [0, shots)
        q -= 1;
        r += shots;
    }
    if (2 * r > shots || (2 * r == shots && q % 2 != 0)) ++q;
    return Saturate16(q);
}

frmScore::frmScore(Session& session, WindowHost& windows, Desktop& desktop)
    : Form(kName), session_(session), windows_(windows), desktop_(desktop) {
    caption = "Quillmarsh Final Score";
    width = 4020;
    height = 4485;
}

void frmScore::Form_Load() {
    HuntState& g = session_.g;
    CentreOn(windows_);
    const i16 oldHigh = HighScoreValue(g.HighScore);
    NewHighScoreSet = kFalse;
    // Shows the score that stood before this hunt, even after it is beaten.
    lblHighScore.caption = SignedText(oldHigh);
    g.Score = Add16(g.Score, g.ShotBonus);
    if (g.Score > oldHigh) {
        windows_.MessageBox("Congratulations, you beat the high score!\r\n\r\nYour Score: " + std::to_string(g.Score),
                            "New High Score", MsgIcon::Warning, MsgButtons::Ok);
        NewHighScoreSet = kTrue;
        // Kept in memory even for an eased hunt; only the buttons store it.
        g.HighScore = std::to_string(g.Score);
    }
    txtName.text = g.HighScoreName;
    lblScore.caption = std::to_string(g.Score);
    lblSingles.caption = SignedText(g.DovesBagged);
    lblDoubles.caption = SignedText(g.DoublesCount);
    lblTriples.caption = SignedText(g.TriplesCount);
    lblShotsFired.caption = SignedText(g.ShotsFired);
    lblPercent.caption = SignedText(HitPercent(g.DovesBagged, g.ShotsFired)) + "%";
    // Typing replaces the prefilled name.
    txtName.selStart = 0;
    txtName.selLength = CharCount(txtName.text);
    loaded = true;
}

void frmScore::txtName_Change(const std::string& text) {
    // The name box holds one line: a pasted line break becomes a blank. Its
    // bound keeps the name within what the settings file reads back.
    txtName.text = OneLine(text);
    if (txtName.maxLength > 0) txtName.text = FirstChars(txtName.text, txtName.maxLength);
}

void frmScore::StoreHighScore() {
    if (NewHighScoreSet == kTrue && session_.g.Cheated == kFalse) {
        session_.g.HighScoreName = txtName.text;
        session_.WriteSettings();
    }
}

void frmScore::cmdRestart_Click() {
    StoreHighScore();
    loaded = false;
    windows_.CloseWindow(*this);
    session_.ShowLocation();
}

void frmScore::cmdExit_Click() {
    StoreHighScore();
    desktop_.EndProgram();
}

void frmScore::Form_CloseBox() {
    loaded = false;
    windows_.CloseWindow(*this);
}

}  // namespace qm
