// The hunt window's Qt widget: paints the field from the core's models and
// forwards input in twips. It decides nothing.
#pragma once

#include <QMainWindow>
#include <array>
#include <functional>

#include "hunt/frmGame.h"
#include "platform/QtShell.h"

class QAction;
class QLabel;
class QPushButton;

namespace qm {

class FieldWidget;
class StatusPanelLabel;

class frmGameView : public QMainWindow, public FormView {
  public:
    frmGameView(frmGame& form, QtShell& shell);

    QWidget* Widget() override { return this; }
    void Sync() override;

    // Client area below the menu bar, in pixels.
    static constexpr int kClientWidth = 640;
    static constexpr int kClientHeight = 518;

    QWidget* Field() const;
    QPushButton* LoadButton() const { return cmdLoad_; }
    QPushButton* BuyButton() const { return cmdBuy_; }
    QPushButton* ExitButton() const { return cmdExit_; }
    QLabel* Panel(int i) const;
    QWidget* StatusBar() const { return sbrStatus_; }
    QLabel* ShellPicture(int i) const { return pctShell_[i]; }
    QLabel* CheaterMark() const { return pctCheater_; }
    QLabel* Message() const { return lblMessage_; }
    QAction* SoundAction() const { return mnuSoundOn_; }

    // Benchmark probes: called as a press reaches the field and after each
    // paint of the field. Unset in play.
    struct Probe {
        std::function<void()> pressed;
        std::function<void()> painted;
    };
    static Probe& FieldProbe();

  protected:
    void closeEvent(QCloseEvent* e) override;

  private:
    void BuildMenus();
    void BuildField();
    void BuildButtons();
    void BuildStatusBar();
    template <typename F>
    void Dispatch(F&& handler);

    frmGame& form_;
    QtShell& shell_;
    FieldWidget* field_;
    std::array<QLabel*, frmGame::kShellSlots> pctShell_{};
    QLabel* pctCheater_;
    QLabel* lblMessage_;
    QPushButton* cmdLoad_;
    QPushButton* cmdBuy_;
    QPushButton* cmdExit_;
    QWidget* sbrStatus_;
    std::array<StatusPanelLabel*, frmGame::kStatusPanels> panels_{};
    QAction* mnuSoundOn_;
    friend class FieldWidget;
};

}  // namespace qm
