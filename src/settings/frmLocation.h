// The location chooser: four fields, each with its picture and dove limit.
#pragma once

#include <array>

#include "forms/Form.h"
#include "forms/InputControls.h"
#include "forms/Int16.h"
#include "state/Fields.h"

namespace qm {

class Session;
class WindowHost;

class frmLocation : public Form {
  public:
    static constexpr const char* kName = "frmLocation";

    frmLocation(Session& session, WindowHost& windows);

    // One of each per field, in the fields' order.
    std::array<Image, kFieldCount> imgPreview;
    std::array<OptionButton, kFieldCount> optLocation;
    std::array<Label, kFieldCount> lblDesc;
    Button cmdCancel{.caption = "&Cancel", .left = 2790, .top = 4995, .width = 1185, .height = 465};
    Button cmdReturn{.caption = "&Hunt Here", .left = 4095, .top = 4995, .width = 1185, .height = 465};

    // Location as it stood when the chooser opened; Cancel puts it back.
    i16 SavedLocation = 0;

    void Form_Load();
    void optLocation_Click(int index);
    void cmdReturn_Click();
    void cmdCancel_Click();
    // The window system's close command: keeps the last field clicked.
    void Form_CloseBox();

  private:
    Session& session_;
    WindowHost& windows_;
};

}  // namespace qm
