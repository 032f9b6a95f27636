// The scoring-system window: what singles, doubles and triples are worth.
#pragma once

#include "forms/Form.h"

namespace qm {

class Session;
class WindowHost;

// The scoring-rules window. The three points labels and the bonus text start empty and are filled
// by Form_Load.
class frmScoring : public Form {
  public:
    static constexpr const char* kName = "frmScoring";

    frmScoring(Session& session, WindowHost& windows);

    Label lblTitle{"Scoring System"};
    Label lblSingle{"Single Dove:"};
    Label lblDouble{"Double (Two doves within 1 second):"};
    Label lblTriple{"Triple (Three doves within 2 seconds):"};
    Label lblSinglePoints;
    Label lblDoublePoints;
    Label lblTriplePoints;
    // Plain text rather than a Label; Form_Load sets it.
    std::string txtLosePoints;
    Label lblPerfect{
        "A Perfect Hunt is 362 points, although it is possible to score more by going over the dove limit."};
    Button cmdReturn{"&Return"};

    void Form_Load();
    void cmdReturn_Click();
    // The window system's close command behaves exactly like Return.
    void Form_CloseBox() { cmdReturn_Click(); }

  private:
    // Where the point values shown come from.
    Session& session_;
    WindowHost& windows_;
};

}  // namespace qm
