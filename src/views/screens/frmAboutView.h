/*
 * Declares the About dialog's view, with public widgets and the model it reads.
 */
#pragma once

#include "platform/DialogView.h"

namespace qm {

class frmAbout;

class frmAboutView : public DialogView {
  public:
    frmAboutView(frmAbout& form, QtShell& shell);
    void Sync() override;

    QLabel* tallowbeck;
    QLabel* quillmarsh;
    QLabel* version;
    QLabel* credit;
    QLabel* dove;
    QPushButton* ret;

  private:
    frmAbout& form_;
    // The dove picture name last shown, compared in Sync to skip reloads.
    std::string dovePicture_;
};

}  // namespace qm
