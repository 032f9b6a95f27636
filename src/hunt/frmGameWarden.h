// The game warden's window: the picture of the offence, the penalty, "&Return".
#pragma once

#include "forms/Form.h"

namespace qm {

class Session;
class WindowHost;

class frmGameWarden : public Form {
  public:
    static constexpr const char* kName = "frmGameWarden";

    frmGameWarden(Session& session, WindowHost& windows);

    Image pctWarden;  // sized to the picture it is given
    Label lblMessage;
    Button cmdReturn{"&Return"};

    // Applies the penalty as the window loads, before the hunter sees it.
    void Form_Load();
    void cmdReturn_Click();
    void Form_CloseBox() { cmdReturn_Click(); }

  private:
    Session& session_;
    WindowHost& windows_;
};

}  // namespace qm
