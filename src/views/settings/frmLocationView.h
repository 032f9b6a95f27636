/*
 * Declares the location dialog's view: for each field a preview picture, an option and a limit
 * label, plus two buttons, all kept in step with the form by Sync.
 */
#pragma once

#include <QRadioButton>
#include <array>

#include "platform/DialogView.h"
#include "state/Fields.h"

namespace qm {

class frmLocation;

class frmLocationView : public DialogView {
  public:
    frmLocationView(frmLocation& form, QtShell& shell);
    // Copies each option's value and each description caption from the form, blocking the option's
    // signal so that no click is sent back to the form.
    void Sync() override;

    std::array<QLabel*, kFieldCount> previews{};
    std::array<QRadioButton*, kFieldCount> options{};
    std::array<QLabel*, kFieldCount> limits{};
    QPushButton* cancel;
    QPushButton* huntHere;

  private:
    frmLocation& form_;
};

}  // namespace qm
