// Common ground of the game's small fixed-size windows: widgets placed in
// twips, a close box that runs the form's own close step, and Sync.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <string_view>

#include "catalogue/Faces.h"
#include "platform/PictureCache.h"
#include "platform/QtShell.h"

namespace qm {

class DialogView : public QWidget, public FormView {
  public:
    // The window's client size in twips; `onClose` runs for the close box.
    DialogView(QtShell& shell, int widthTwips, int heightTwips, std::function<void()> onClose);

    QWidget* Widget() override { return this; }

    // A label at (left, top); it sizes itself to its text unless a size is given.
    QLabel* AddLabel(const QString& text, int left, int top, int width = 0, int height = 0);
    // A label in a face of its own, measured once, in that face.
    QLabel* AddLabel(const QString& text, int left, int top, const QFont& font);
    // A title line lettered in a display face: `name` is its row of kLetterings.
    QLabel* AddLettering(const QString& text, int left, int top, std::string_view name);
    QPushButton* AddButton(const QString& caption, int left, int top, int width, int height,
                           std::function<void()> onClick);
    // Runs a core handler the way every input event is run.
    void Dispatch(const std::function<void()>& handler);

  protected:
    void closeEvent(QCloseEvent* e) override;
    QtShell& shell_;

  private:
    QLabel* Place(QLabel* l, int left, int top, int width, int height);
    std::function<void()> onClose_;
};

}  // namespace qm
