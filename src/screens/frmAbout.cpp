#include "screens/frmAbout.h"

#include "forms/WindowHost.h"
#include "state/Session.h"

namespace qm {

frmAbout::frmAbout(Session& session, WindowHost& windows)
    : Form(kName),
      imgDove("imgDove", kDoveLeft, kDoveTop, "", true),
      tmrDove(
          session.clock, [this] { tmrDove_Timer(); }, 10),
      session_(session),
      windows_(windows) {
    caption = "Quillmarsh";
    width = 4050;
    height = 3135;
    // No picture until the first tick; the box keeps its designed size.
    imgDove.width = 465;
    imgDove.height = 465;
}

void frmAbout::Form_Load() {
    lblVersion.caption = "Version " + session_.g.VersionText;
    DoveStep = 1;
    CentreOn(windows_);
    loaded = true;
    tmrDove.Start();
}

void frmAbout::tmrDove_Timer() {
    static constexpr const char* kFrames[] = {"imgDoveRight1", "imgDoveRight2", "imgDoveRight3", "imgDoveRight4",
                                              "imgDoveRight3"};
    if (DoveStep < 1 || DoveStep > 5) DoveStep = 1;
    imgDove.SetPicture(kFrames[DoveStep - 1]);
    DoveStep = DoveStep == 5 ? 1 : static_cast<i16>(DoveStep + 1);
    imgDove.left += kDoveStep;
    // Past the right edge it comes in again from just outside the left one.
    if (imgDove.left > width) imgDove.left = -imgDove.width;
}

void frmAbout::cmdReturn_Click() {
    tmrDove.Stop();
    loaded = false;
    windows_.CloseWindow(*this);
}

}  // namespace qm
