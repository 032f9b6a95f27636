/*
 * Binds the customize dialog to the running hunt state. Form_Load copies the state into the
 * controls, and each handler writes its control straight back, some also notifying the session.
 * Return writes the settings file; the close box does not.
 */
#include "settings/frmCustomize.h"

#include "forms/TextNumber.h"
#include "forms/WindowHost.h"
#include "state/HuntState.h"
#include "state/Session.h"

namespace qm {

namespace {

// A typed number that does not fit 16 bits (only "9e9"-like texts can, in
// three characters) leaves the setting as it was.
void StoreNumber(const std::string& text, i16& setting) {
    if (auto v = TextToInt16(text)) setting = *v;
}

}  // namespace

frmCustomize::frmCustomize(Session& session, WindowHost& windows) : Form(kName), session_(session), windows_(windows) {
    caption = "Customize Quillmarsh";
    width = 6630;
    height = 4140;
}

const char* frmCustomize::FrequencyWord(int value) {
    static const char* const words[] = {
        "Never",       "Realistic",       "Extremely rare",      "Somewhat rare",       "Somewhat often",
        "Quite often", "Extremely often", "Getting out of hand", "Bordering on baited", "Baited",
        "Always"};
    // Outside 0..10 it gives nullptr, and the scroll handler then leaves the shown word unchanged.
    return value >= 0 && value <= 10 ? words[value] : nullptr;
}

void frmCustomize::Form_Load() {
    HuntState& g = session_.g;
    CentreOn(windows_);
    sldNumDoves.value = g.DoveFrequency;
    // The interval is in milliseconds and the slider in seconds: 4500 gives 4.5, rounded half to
    // even to 4, while 5500 gives 6.
    sldDoveAppear.value = static_cast<int>(RoundHalfEven(g.AppearInterval / 1000.0));
    txtAppear = std::to_string(sldDoveAppear.value);
    sldGameWarden.value = g.WardenChance;
    // Any capacity under 5 counts as plugged; the click handler only ever stores 3 or 5.
    chkPlugged.checked = g.GunCapacity < 5;
    chkSlowDoves.checked = IsOn(g.SlowDoves);
    // Called directly so the frequency word and warden percentage match the loaded values before
    // any scroll.
    sldNumDoves_Scroll();
    sldGameWarden_Scroll();
    txtLimit = SignedText(g.DoveLimit);
    txtShells = SignedText(g.ShellsPerBox);
    txtPrice = SignedText(g.BoxPrice);
    chkShotgun.checked = IsOn(g.ShowShotgun);
    chkShowEject.checked = IsOn(g.ShowEject);
    chkTree.checked = IsOn(g.ShowTree);
    loaded = true;
}

void frmCustomize::sldNumDoves_Scroll() {
    if (const char* word = FrequencyWord(sldNumDoves.value)) txtFrequency = word;
}

void frmCustomize::sldNumDoves_Change() { session_.g.DoveFrequency = Saturate16(sldNumDoves.value); }

void frmCustomize::sldDoveAppear_Scroll() { txtAppear = std::to_string(sldDoveAppear.value); }

void frmCustomize::sldDoveAppear_Change() {
    txtAppear = std::to_string(sldDoveAppear.value);
    // Seconds back to milliseconds: the slider's top of 30 gives 30000, which still fits 16 bits.
    session_.g.AppearInterval = Saturate16(sldDoveAppear.value * 1000LL);
    // Called after the state is updated, so the session sees the new interval.
    session_.HuntAppearIntervalChanged();
}

void frmCustomize::sldGameWarden_Scroll() {
    // Each step is 10 per cent, so 3 shows 30%. The warden chance is stored while tracking,
    // because its change handler is empty.
    txtWarden = SignedText(sldGameWarden.value * 10) + "%";
    session_.g.WardenChance = Saturate16(sldGameWarden.value);
}

void frmCustomize::txtLimit_Change() { StoreNumber(txtLimit, session_.g.DoveLimit); }
void frmCustomize::txtShells_Change() { StoreNumber(txtShells, session_.g.ShellsPerBox); }
void frmCustomize::txtPrice_Change() { StoreNumber(txtPrice, session_.g.BoxPrice); }

void frmCustomize::chkPlugged_Click() { session_.g.GunCapacity = chkPlugged.checked ? 3 : 5; }

void frmCustomize::chkSlowDoves_Click() {
    // Checking marks the hunt as eased: unchecking clears SlowDoves but leaves Cheated set until
    // the next reset, so no high score is stored.
    if (chkSlowDoves.checked) {
        session_.g.SlowDoves = kTrue;
        session_.g.Cheated = kTrue;
    } else {
        session_.g.SlowDoves = kFalse;
    }
}

void frmCustomize::chkShotgun_Click() { session_.g.ShowShotgun = Flag(chkShotgun.checked); }
void frmCustomize::chkShowEject_Click() { session_.g.ShowEject = Flag(chkShowEject.checked); }

void frmCustomize::chkTree_Click() {
    session_.g.ShowTree = Flag(chkTree.checked);
    session_.HuntTreeChanged();
}

void frmCustomize::cmdReturn_Click() {
    // Writes the settings file, then closes the same way the close box does.
    session_.WriteSettings();
    Form_CloseBox();
}

void frmCustomize::Form_CloseBox() {
    loaded = false;
    windows_.CloseWindow(*this);
}

}  // namespace qm
