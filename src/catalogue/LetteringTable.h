// The start-up screen's two title lines in their display faces, also kept as
// lettering: a picture of each line as the window's label draws it, made when
// the game is built, so that the first window can paint without opening those
// faces. ":/lettering/<name>.pixels" holds the picture (unpacked, see
// catalogue/AssetCatalogue.h) and ":/lettering/<name>.record" what decided its
// pixels; the window (platform/Lettering) shows the picture only while the line
// drawn afresh would look the same. The generator draws the pictures through
// DrawLettering, so both sides agree on what a record holds.
#pragma once

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QPalette>
#include <QString>
#include <array>
#include <string_view>
#include <vector>

namespace qm {

struct LetteringInfo {
    std::string_view name;
    std::string_view text;  // as the window shows it
    std::string_view face;  // as the window names it
    double points;
    bool bold;
};

inline constexpr std::array<LetteringInfo, 2> kLetterings{{
    {"letterTallowbeck", "Tallowbeck Software", "Times New Roman", 14.25, true},
    {"letterQuillmarsh", "Quillmarsh", "Haettenschweiler", 21.75, false},
}};

// The lettering of that name, or nullptr.
constexpr const LetteringInfo* FindLettering(std::string_view name) {
    for (const auto& l : kLetterings)
        if (l.name == name) return &l;
    return nullptr;
}

// What decides how a label's line of text looks, as Qt sees it: the text, the
// font asked for, the colours of the ground and of the ink (in the palette's
// current group), the screen's dots per inch and its pixel ratio. A record
// starts with this; comparing it is all the first window pays.
QByteArray LetteringRecord(const QString& text, const QFont& font, const QPalette& palette, int dpiX, int dpiY,
                           qreal pixelRatio);

// The rest of a record, as fontconfig sees it: the question Qt puts to it for
// `font` on a screen of `dpiY` (the first line), then the answer (the second):
// the font file it resolves (path, index in the file, the face's version) and
// the hinting and antialiasing it applies. Another version of a face, another
// file for it, or other settings make another answer.
QByteArray FontconfigRecord(const QFont& font, int dpiY);

// The fontconfig part of a whole record (what follows LetteringRecord's lines).
QByteArray FontconfigPart(const QByteArray& record);

// Whether fontconfig, asked again the question `part` holds, still gives the
// answer it holds. Remembered for the process: asked once for each part.
bool FontconfigAgrees(const QByteArray& part);

// The fontconfig parts of the embedded letterings' records (the resources
// registered first).
std::vector<QByteArray> EmbeddedFontconfigParts();

// Asks fontconfig again for each of `parts` ahead of the first window, which
// then only looks the answers up. Any thread.
void PrepareLettering(const std::vector<QByteArray>& parts);

// The lettering drawn by a label like the window's own, so the pixels are the
// ones it would draw; `record` gets LetteringRecord then FontconfigRecord.
// Needs a QApplication.
QImage DrawLettering(const LetteringInfo& info, QByteArray* record);

}  // namespace qm
