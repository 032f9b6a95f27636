// The About box: the game's name, its version and a dove flying across.
#pragma once

#include "forms/Clock.h"
#include "forms/Form.h"
#include "forms/Int16.h"

namespace qm {

class Session;
class WindowHost;

class frmAbout : public Form {
  public:
    static constexpr const char* kName = "frmAbout";

    frmAbout(Session& session, WindowHost& windows);

    static constexpr int kDoveLeft = -315;
    static constexpr int kDoveTop = 990;
    static constexpr int kDoveStep = 200;  // twips per tick

    Label lblTallowbeck{"Tallowbeck Software"};
    Label lblQuillmarsh{"Quillmarsh"};
    Image imgDove;
    Label lblVersion{"Version x.xx"};
    Label lblCredit{"by the Quillmarsh team"};
    Button cmdReturn{"&Return"};
    Timer tmrDove;

    // Selects the next wing frame: 1-2-3-4-3, then again.
    i16 DoveStep = 1;

    void Form_Load();
    void tmrDove_Timer();
    void cmdReturn_Click();
    void Form_CloseBox() { cmdReturn_Click(); }

  private:
    Session& session_;
    WindowHost& windows_;
};

}  // namespace qm
