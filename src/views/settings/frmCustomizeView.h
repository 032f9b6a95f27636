// The customize dialog's Qt widgets: sliders, number boxes and options that
// report every change to the form at once.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QSlider>
#include <map>
#include <string>

#include "platform/DialogView.h"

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
    void BuildDoveFrame();
    void BuildWardenFrame();
    void BuildNumberBoxes();
    void BuildCheckBoxes();
    void ConnectSliders();
    void ConnectNumberBoxes();
    void ConnectCheckBoxes();

    frmCustomize& form_;
    // The value each number box last showed, so that a box is rewritten only
    // when its value changes from outside it, never under the player's cursor.
    std::map<const QLineEdit*, std::string> known_;
};

}  // namespace qm
