#include "settings/frmLocation.h"

#include "forms/WindowHost.h"
#include "state/Session.h"

namespace qm {

frmLocation::frmLocation(Session& session, WindowHost& windows) : Form(kName), session_(session), windows_(windows) {
    caption = "Choose Your Hunting Location!";
    width = 5430;
    height = 5655;
    imgPreview = {Image{"imgMorning", 225, 180, "imgMorning", true},
                  Image{"imgOriginal", 2835, 180, "imgOriginal", true},
                  Image{"imgAfternoon", 225, 2610, "imgAfternoon", true}, Image{"Image1", 2835, 2610, "Image1", true}};
    // The previews are bordered boxes of a fixed size; the picture sits inside.
    for (Image& img : imgPreview) {
        img.width = 2460;
        img.height = 1710;
    }
    optLocation = {OptionButton{"Morning cornfield"}, OptionButton{"Midday wheatfield"},
                   OptionButton{"Afternoon millet field"}, OptionButton{"England field"}};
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
