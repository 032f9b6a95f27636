#include "settings/frmLocation.h"

#include <iterator>

#include "forms/WindowHost.h"
#include "state/Session.h"

namespace qm {

namespace {

// Where each field's controls sit, in the fields' order: the preview, its
// option button below it and the limit label under that.
struct FieldPlace {
    int previewLeft, previewTop;
    int optionLeft, optionTop, optionWidth, optionHeight;
    int limitLeft, limitTop;
};
constexpr FieldPlace kPlaces[] = {
    {225, 180, 360, 1935, 2130, 330, 540, 2295},
    {2835, 180, 3105, 1935, 1635, 330, 3195, 2250},
    {225, 2610, 360, 4365, 1815, 285, 540, 4680},
    {2835, 2610, 3105, 4320, 1320, 330, 3195, 4635},
};
static_assert(std::size(kPlaces) == kFieldCount, "each field needs a place in the chooser");

}  // namespace

frmLocation::frmLocation(Session& session, WindowHost& windows) : Form(kName), session_(session), windows_(windows) {
    caption = "Choose Your Hunting Location!";
    width = 5430;
    height = 5655;
    for (int i = 0; i < kFieldCount; ++i) {
        const FieldPlace& at = kPlaces[i];
        imgPreview[i] = Image(kFields[i].preview, at.previewLeft, at.previewTop, kFields[i].preview, true);
        // The previews are bordered boxes of a fixed size; the picture sits inside.
        imgPreview[i].width = 2460;
        imgPreview[i].height = 1710;
        optLocation[i] = {kFields[i].caption, false, at.optionLeft, at.optionTop, at.optionWidth, at.optionHeight};
        lblDesc[i].left = at.limitLeft;
        lblDesc[i].top = at.limitTop;
    }
}

void frmLocation::Form_Load() {
    // The labels must be right before any hunt has filled the table.
    session_.g.LocationDoveLimit = FieldColumn(&FieldDefaults::doveLimit);
    // The window system centres it when it opens.
    CentreOn(windows_);
    if (session_.g.Location >= 0 && session_.g.Location < kFieldCount) optLocation_Click(session_.g.Location);
    SavedLocation = session_.g.Location;
    for (int i = 0; i < kFieldCount; ++i)
        lblDesc[i].caption = "Limit: " + std::to_string(session_.g.LocationDoveLimit[i]) + " doves";
    loaded = true;
}

void frmLocation::optLocation_Click(int index) {
    if (index < 0 || index >= kFieldCount) return;
    for (int i = 0; i < kFieldCount; ++i) optLocation[i].value = (i == index);
    session_.g.Location = static_cast<i16>(index);
}

void frmLocation::cmdReturn_Click() {
    loaded = false;
    windows_.CloseWindow(*this);
    session_.OpenHunt();
}

void frmLocation::cmdCancel_Click() {
    session_.g.Location = SavedLocation;
    loaded = false;
    windows_.CloseWindow(*this);
}

void frmLocation::Form_CloseBox() {
    loaded = false;
    windows_.CloseWindow(*this);
}

}  // namespace qm
