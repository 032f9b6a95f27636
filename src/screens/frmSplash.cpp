#include "screens/frmSplash.h"

#include "screens/ScreenRes.h"
#include "screens/Version.h"
#include "state/Session.h"

namespace qm {

frmSplash::frmSplash(Session& session) : Form(kName), p_(session) {
    caption = "Quillmarsh";
    width = 4920;
    height = kDesignHeight;
}

void frmSplash::Form_Load() {
    if (FontClass(p_.shell) != "VGA") {
        const MsgResult r =
            p_.shell.MessageBox(kWrongFontText, "Wrong Font Size", MsgIcon::Warning, MsgButtons::OkCancel);
        if (r == MsgResult::Cancel) {
            p_.shell.EndProgram();
            return;
        }
    }
    // Centred with the designed height, then made taller: it reaches further
    // down than a centred window would.
    CentreOn(p_.shell);
    height = kHeight;
    p_.g.VersionText = kVersionText;
    lblVersion.caption = "Version " + p_.g.VersionText;
    lblVersionCentre = width / 2;
    p_.g.SoundOn = kTrue;
    loaded = true;
}

void frmSplash::cmdBegin_Click() {
    loaded = false;
    p_.shell.CloseWindow(*this);
    p_.ShowLocation();
}

void frmSplash::cmdAbout_Click() {
    // Hidden, not closed: the load does not run again when it comes back.
    p_.shell.HideWindow(*this);
    p_.ShowAbout();
    p_.shell.ShowWindow(*this);
}

void frmSplash::cmdExit_Click() { p_.shell.EndProgram(); }

void frmSplash::Form_CloseBox() {
    loaded = false;
    p_.shell.CloseWindow(*this);
}

}  // namespace qm
