/*
 * Declares the score dialog's view. Its public widgets are the name box, the result labels and the
 * Restart and Exit buttons, all read from form_.
 */
#pragma once

#include <QLineEdit>

#include "platform/DialogView.h"

namespace qm {

class frmScore;

class frmScoreView : public DialogView {
  public:
    frmScoreView(frmScore& form, QtShell& shell);
    void Sync() override;

    QLabel* nameLabel;
    QLineEdit* name;
    QLabel* score;
    QLabel* singles;
    QLabel* doubles;
    QLabel* triples;
    QLabel* shotsFired;
    QLabel* percent;
    QLabel* highScore;
    QPushButton* restart;
    QPushButton* exit;

  private:
    frmScore& form_;
};

}  // namespace qm
