#include "screens/frmSplash.h"

#include "forms/Desktop.h"
#include "forms/WindowHost.h"
#include "screens/ScreenRes.h"
#include "screens/Version.h"
#include "state/Session.h"

namespace qm {

frmSplash::frmSplash(Session& session, WindowHost& windows, Desktop& desktop)
    : Form(kName), session_(session), windows_(windows), desktop_(desktop) {
    caption = "Quillmarsh";
    width = 4920;
    height = kDesignHeight;
}

void frmSplash::Form_Load() {
    if (FontClass(desktop_) != "VGA") {
        const MsgResult r =
            windows_.MessageBox(kWrongFontText, "Wrong Font Size", MsgIcon::Warning, MsgButtons::OkCancel);
        if (r == MsgResult::Cancel) {
            desktop_.EndProgram();
            return;
        }
    }
    // Centred with the designed height, then made taller: it reaches further
    // down than a centred window would.
    CentreOn(windows_);
    height = kHeight;
    session_.g.VersionText = kVersionText;
    lblVersion.caption = "Version " + session_.g.VersionText;
    lblVersionCentre = width / 2;
    session_.g.SoundOn = kTrue;
    loaded = true;
}

void frmSplash::cmdBegin_Click() {
    loaded = false;
    windows_.CloseWindow(*this);
    session_.ShowLocation();
}

void frmSplash::cmdAbout_Click() {
    // Hidden, not closed: the load does not run again when it comes back.
    windows_.HideWindow(*this);
    session_.ShowAbout();
    windows_.ShowWindow(*this);
}

void frmSplash::cmdExit_Click() { desktop_.EndProgram(); }

void frmSplash::Form_CloseBox() {
    loaded = false;
    windows_.CloseWindow(*this);
}

}  // namespace qm
