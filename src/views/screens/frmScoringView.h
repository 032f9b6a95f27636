/*
 * Declares the scoring dialog's view and the widgets that Sync fills.
 */
#pragma once

#include <QPlainTextEdit>

#include "platform/DialogView.h"

namespace qm {

class frmScoring;

class frmScoringView : public DialogView {
  public:
    frmScoringView(frmScoring& form, QtShell& shell);
    void Sync() override;

    QLabel* singlePoints;
    QLabel* doublePoints;
    QLabel* triplePoints;
    // Read-only text area holding the lose-points rules.
    QPlainTextEdit* losePoints;

  private:
    frmScoring& form_;
};

}  // namespace qm
