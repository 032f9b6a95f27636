/*
 * Fills the scoring window from the running hunt's point values when it loads, with a fixed text
 * about the shot bonus; Return closes it.
 */
#include "screens/frmScoring.h"

#include "forms/TextNumber.h"
#include "forms/WindowHost.h"
#include "state/Session.h"

namespace qm {

frmScoring::frmScoring(Session& session, WindowHost& windows) : Form(kName), session_(session), windows_(windows) {
    caption = "Quillmarsh Scoring System";
    width = 5130;
    height = 3705;
}

void frmScoring::Form_Load() {
    CentreOn(windows_);
    // Read from the hunt state on every load, so values changed since the last opening show.
    lblSinglePoints.caption = SignedText(session_.g.SinglePoints) + " points";
    lblDoublePoints.caption = SignedText(session_.g.DoublePoints) + " points";
    lblTriplePoints.caption = SignedText(session_.g.TriplePoints) + " points";
    txtLosePoints =
        "You start with a 100 point bonus.  Every shot you fire subracts one point from that bonus, and every time "
        "you buy a box of shells you lose 5 points from the bonus.";
    loaded = true;
}

void frmScoring::cmdReturn_Click() {
    // Cleared before closing, so the form counts as unloaded once it is gone.
    loaded = false;
    windows_.CloseWindow(*this);
}

}  // namespace qm
