// The start-up screen: the display check, the title, the version, and the way
// on to the location chooser or the About box.
#pragma once

#include "forms/Form.h"

namespace qm {

class Session;
class Desktop;
class WindowHost;

class frmSplash : public Form {
  public:
    static constexpr const char* kName = "frmSplash";

    frmSplash(Session& session, WindowHost& windows, Desktop& desktop);

    static constexpr int kDesignHeight = 6255;
    static constexpr int kHeight = 6750;

    Image Picture1{"Picture1", 90, 270, "Picture1", true};
    Label lblTallowbeck{"Tallowbeck Software"};
    Label lblProudlyPresents{"is proud to present"};
    Label lblQuillmarsh{"Quillmarsh"};
    Label lblVersion;
    // The version label is centred on this line (twips from the window's left);
    // its width is only known once it is drawn in its font, so the view places it.
    int lblVersionCentre = 0;
    static constexpr int kVersionTop = 4995;
    Button cmdAbout{"&About"};
    Button cmdExit{"E&xit"};
    Button cmdBegin{"&Begin"};

    // Runs the display check first; when the player declines to go on, the
    // program ends and the window stays unloaded.
    void Form_Load();
    void cmdBegin_Click();
    void cmdAbout_Click();
    void cmdExit_Click();
    // The window system's close command: no window is left, so the run ends.
    void Form_CloseBox();

    static constexpr const char* kWrongFontText =
        "QUILLMARSH is optimized for the Windows Small Fonts setting.  To play anyway, please select the OK button";

  private:
    Session& session_;
    WindowHost& windows_;
    Desktop& desktop_;
};

}  // namespace qm
