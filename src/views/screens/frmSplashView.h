/*
 * Declares the splash window's view. It exposes the title picture, the lettering, the version line
 * and the About, Exit and Begin buttons.
 */
#pragma once

#include "platform/DialogView.h"

namespace qm {

class frmSplash;

class frmSplashView : public DialogView {
  public:
    frmSplashView(frmSplash& form, QtShell& shell);
    void Sync() override;

    QLabel* title;
    QLabel* tallowbeck;
    QLabel* presents;
    QLabel* quillmarsh;
    QLabel* version;
    QPushButton* about;
    QPushButton* exit;
    QPushButton* begin;

  private:
    frmSplash& form_;
};

}  // namespace qm
