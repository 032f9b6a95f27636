// The customize dialog: changes the running hunt's settings the moment a
// control changes; "&Return" also writes the settings file.
#pragma once

#include <string>

#include "forms/Form.h"

namespace qm {

class Session;
class WindowHost;

class frmCustomize : public Form {
  public:
    static constexpr const char* kName = "frmCustomize";

    frmCustomize(Session& session, WindowHost& windows);

    Slider sldNumDoves{0, 10, 1, 5};
    Slider sldDoveAppear{1, 30, 1, 5};
    Slider sldGameWarden{0, 10, 1, 5};
    std::string txtFrequency;
    std::string txtAppear;
    std::string txtWarden;
    std::string txtLimit;
    std::string txtShells;
    std::string txtPrice;
    static constexpr int kNumberBoxMaxChars = 3;
    CheckBox chkShotgun{"Show Shotgun Graphics"};
    CheckBox chkShowEject{"Shell Animation"};
    CheckBox chkTree{"Show Tree"};
    CheckBox chkPlugged{"Shotgun plugged to hold 3 shells"};
    CheckBox chkSlowDoves{"Slow doves"};
    Button cmdReturn{"&Return"};

    void Form_Load();
    // Each slider reports a change twice: while it tracks, and once changed.
    void sldNumDoves_Scroll();
    void sldNumDoves_Change();
    void sldDoveAppear_Scroll();
    void sldDoveAppear_Change();
    void sldGameWarden_Scroll();
    void sldGameWarden_Change() {}
    void txtLimit_Change();
    void txtShells_Change();
    void txtPrice_Change();
    void chkPlugged_Click();
    void chkSlowDoves_Click();
    void chkShotgun_Click();
    void chkShowEject_Click();
    void chkTree_Click();
    void cmdReturn_Click();
    void Form_CloseBox();

    // The word shown for a dove frequency, or nullptr for a value without one.
    static const char* FrequencyWord(int value);

  private:
    Session& session_;
    WindowHost& windows_;
};

}  // namespace qm
