/*
 * Qt widgets that show a frmCustomize, one for each of the form's controls and under the same
 * name; the view keeps a reference to the form it shows.
 */
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QSlider>

#include "app/DialogView.h"

namespace qm {

class frmCustomize;

class frmCustomizeView : public DialogView {
public:
    frmCustomizeView(frmCustomize& form, QtShell& shell);
    void Sync() override;

    QSlider* sldNumDoves;
    QSlider* sldDoveAppear;
    QSlider* sldGameWarden;
    QLineEdit* txtFrequency;
    QLineEdit* txtAppear;
    QLineEdit* txtWarden;
    QLineEdit* txtLimit;
    QLineEdit* txtShells;
    QLineEdit* txtPrice;
    QCheckBox* chkShotgun;
    QCheckBox* chkShowEject;
    QCheckBox* chkTree;
    QCheckBox* chkPlugged;
    QCheckBox* chkSlowDoves;
    QPushButton* cmdReturn;

private:
    // Not owned: the form must outlive the view.
    frmCustomize& form_;
};

}  // namespace qm
