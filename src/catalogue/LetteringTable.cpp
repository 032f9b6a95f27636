#include "catalogue/LetteringTable.h"

#include <fontconfig/fontconfig.h>
#include <locale.h>

#include <QHash>
#include <QLabel>
#include <QResource>
#include <mutex>

#include "catalogue/Faces.h"

namespace qm {

namespace {

// Lines of a record that LetteringRecord writes; fontconfig's part follows.
constexpr int kQtLines = 4;

// While one lives, this thread reads and writes numbers with a decimal point.
// Fontconfig's name syntax writes and reads numbers through the C library in
// the thread's locale, which the toolkit takes from the player (or the
// builder): a German one writes a pixel size of 19.5 as "19,5", which the
// syntax takes for a list of two, and reads "19.5" as 19. The records are
// written and read in the C locale everywhere. Only this thread's locale
// changes: the game asks fontconfig on a thread of its own while the toolkit
// sets the process's.
class DecimalPoint {
  public:
    DecimalPoint() : before_(uselocale(C())) {}
    ~DecimalPoint() { uselocale(before_); }
    DecimalPoint(const DecimalPoint&) = delete;
    DecimalPoint& operator=(const DecimalPoint&) = delete;

  private:
    // Made once, never freed. Were it missing, uselocale would change nothing.
    static locale_t C() {
        static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        return c;
    }
    locale_t before_;
};

// Fontconfig's answer to a question in its own name syntax, as one line: the
// file it resolves and what it applies when drawing from it.
QByteArray Answer(const QByteArray& question) {
    const DecimalPoint point;
    FcPattern* asked = FcNameParse(reinterpret_cast<const FcChar8*>(question.constData()));
    if (!asked) return "unreadable";
    FcConfigSubstitute(nullptr, asked, FcMatchPattern);
    FcDefaultSubstitute(asked);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, asked, &result);
    FcPatternDestroy(asked);
    if (!match) return "none";
    FcChar8* file = nullptr;
    QByteArray answer = "file=";
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) answer += reinterpret_cast<const char*>(file);
    auto number = [match](const char* name) {
        int value = -1;
        FcPatternGetInteger(match, name, 0, &value);
        return QByteArray(" ") + name + '=' + QByteArray::number(value);
    };
    auto flag = [match](const char* name) {
        FcBool value = FcDontCare;
        FcPatternGetBool(match, name, 0, &value);
        return QByteArray(" ") + name + '=' + QByteArray::number(value);
    };
    answer += number(FC_INDEX) + number(FC_FONTVERSION) + flag(FC_HINTING) + number(FC_HINT_STYLE) + flag(FC_AUTOHINT) +
              flag(FC_ANTIALIAS) + number(FC_RGBA) + number(FC_LCD_FILTER) + flag(FC_EMBOLDEN);
    FcPatternDestroy(match);
    return answer;
}

}  // namespace

QByteArray LetteringRecord(const QString& text, const QFont& font, const QPalette& palette, int dpiX, int dpiY,
                           qreal pixelRatio) {
    auto colour = [&palette](QPalette::ColorRole role) { return palette.color(role).name(QColor::HexArgb).toLatin1(); };
    return text.toUtf8() + '\n' + font.toString().toUtf8() + '\n' + colour(QPalette::Window) + ' ' +
           colour(QPalette::WindowText) + '\n' + QByteArray::number(dpiX) + ' ' + QByteArray::number(dpiY) + ' ' +
           QByteArray::number(pixelRatio) + '\n';
}

QByteArray FontconfigRecord(const QFont& font, int dpiY) {
    // As Qt asks for the face it draws with: the family by name, the weight,
    // the slant and the size in pixels on this screen.
    FcPattern* asked = FcPatternCreate();
    FcPatternAddString(asked, FC_FAMILY, reinterpret_cast<const FcChar8*>(font.family().toUtf8().constData()));
    FcPatternAddInteger(asked, FC_WEIGHT, FcWeightFromOpenType(font.weight()));
    FcPatternAddInteger(asked, FC_SLANT, font.italic() ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddDouble(asked, FC_PIXEL_SIZE, font.pointSizeF() * dpiY / 72.0);
    FcChar8* name = nullptr;
    {
        const DecimalPoint point;
        name = FcNameUnparse(asked);
    }
    FcPatternDestroy(asked);
    if (!name) return {};
    const QByteArray question(reinterpret_cast<const char*>(name));
    FcStrFree(name);
    return question + '\n' + Answer(question) + '\n';
}

QByteArray FontconfigPart(const QByteArray& record) {
    qsizetype at = 0;
    for (int line = 0; line < kQtLines; ++line) {
        at = record.indexOf('\n', at);
        if (at < 0) return {};
        ++at;
    }
    return record.mid(at);
}

bool FontconfigAgrees(const QByteArray& part) {
    static std::mutex lock;
    static QHash<QByteArray, bool> known;
    {
        std::lock_guard<std::mutex> hold(lock);
        if (auto it = known.constFind(part); it != known.constEnd()) return *it;
    }
    const qsizetype end = part.indexOf('\n');
    const bool agrees =
        end > 0 && part.size() > end + 1 && part.endsWith('\n') && Answer(part.left(end)) + '\n' == part.mid(end + 1);
    std::lock_guard<std::mutex> hold(lock);
    known.insert(part, agrees);
    return agrees;
}

std::vector<QByteArray> EmbeddedFontconfigParts() {
    std::vector<QByteArray> parts;
    for (const LetteringInfo& l : kLetterings) {
        const QString path = QStringLiteral(":/lettering/") + QString::fromUtf8(l.name) + QStringLiteral(".record");
        parts.push_back(FontconfigPart(QResource(path).uncompressedData()));
    }
    return parts;
}

void PrepareLettering(const std::vector<QByteArray>& parts) {
    for (const QByteArray& part : parts) FontconfigAgrees(part);
}

QImage DrawLettering(const LetteringInfo& info, QByteArray* record) {
    QLabel label(QString::fromUtf8(info.text));
    label.setFont(Face(QString::fromUtf8(info.face), info.points, info.bold));
    label.adjustSize();
    QImage img(label.size(), QImage::Format_RGB32);
    img.fill(label.palette().color(QPalette::Window));
    label.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    *record = LetteringRecord(label.text(), label.font(), label.palette(), label.logicalDpiX(), label.logicalDpiY(),
                              label.devicePixelRatioF()) +
              FontconfigRecord(label.font(), label.logicalDpiY());
    return img;
}

}  // namespace qm
