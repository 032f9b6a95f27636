/*
 * Qt view of the location chooser: four previews, option buttons and limit labels, one per field
 * in order, plus Cancel and Hunt Here.
 */
#pragma once

#include <QRadioButton>
#include <array>

#include "platform/DialogView.h"

namespace qm {

class frmLocation;

class frmLocationView : public DialogView {
public:
    frmLocationView(frmLocation& form, QtShell& shell);
    void Sync() override;

    std::array<QLabel*, 4> previews{};
    std::array<QRadioButton*, 4> options{};
    std::array<QLabel*, 4> limits{};
    QPushButton* cancel;
    QPushButton* huntHere;

private:
    frmLocation& form_;
};

}  // namespace qm
