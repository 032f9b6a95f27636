/*
 * Declares the warden dialog's view: its widgets are public, and form_ is read in Sync.
 */
#pragma once

#include "platform/DialogView.h"

namespace qm {

class frmGameWarden;

class frmGameWardenView : public DialogView {
  public:
    frmGameWardenView(frmGameWarden& form, QtShell& shell);
    void Sync() override;

    QLabel* picture;
    QLabel* message;
    QPushButton* returnButton;

  private:
    frmGameWarden& form_;
};

}  // namespace qm
