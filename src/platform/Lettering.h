// A title line in a display face, shown from the picture of it that was drawn
// when the game was built, while that picture is what the line would look like
// drawn now; the face is then never opened, which spares the first window the
// slowest part of its start. Otherwise, an ordinary label.
#pragma once

#include <QImage>
#include <QLabel>
#include <string_view>

namespace qm {

class Lettering : public QLabel {
  public:
    // `name` is a row of kLetterings (catalogue/LetteringTable.h): the face, size
    // and weight come from there.
    Lettering(const QString& text, std::string_view name, QWidget* parent);

    // Whether the stored picture stands in for the text, as things are now.
    bool ShowsPicture() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    QImage picture_;           // null where there is none
    QByteArray drawnAs_;       // the record it was drawn from
    bool faceAgrees_ = false;  // fontconfig gives the file and settings it was drawn with
};

}  // namespace qm
