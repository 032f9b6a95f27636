#include "catalogue/Faces.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>
#include <vector>

namespace qm {

namespace {

// Each face the windows name, with the free faces that stand for it, best
// first; a machine missing one package still shows a face of about the right
// width and weight.
struct FaceStandIns {
    QString name;
    QStringList standIns;
};

const std::vector<FaceStandIns>& StandIns() {
    static const std::vector<FaceStandIns> table{
        {QStringLiteral("Haettenschweiler"),
         {QStringLiteral("Bebas Neue Bold"), QStringLiteral("Bebas Neue"), QStringLiteral("Liberation Sans Narrow")}},
        {QStringLiteral("Comic Sans MS"), {QStringLiteral("Comic Neue"), QStringLiteral("Liberation Sans")}},
        {QStringLiteral("Times New Roman"), {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")}},
        {QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}},
        {QStringLiteral("MS Sans Serif"), {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}},
    };
    return table;
}

}  // namespace

void MapFonts() {
    for (const FaceStandIns& f : StandIns()) QFont::insertSubstitutions(f.name, f.standIns);
}

QString InstalledFace(const QString& name) {
    static QHash<QString, QString> chosen;
    // Cached by the exact string asked, while the table match below ignores case.
    if (auto it = chosen.constFind(name); it != chosen.constEnd()) return *it;
    static const QStringList installed = QFontDatabase::families();
    QString face = name;
    for (const FaceStandIns& f : StandIns()) {
        // Asking "Arial" with only DejaVu Sans installed skips Liberation Sans and answers DejaVu
        // Sans; with neither, "Arial" itself.
        if (f.name.compare(name, Qt::CaseInsensitive) != 0) continue;
        for (const QString& standIn : f.standIns)
            if (installed.contains(standIn, Qt::CaseInsensitive)) {
                face = standIn;
                break;
            }
    }
    // Misses are stored too, so an unlisted name searches the table once.
    chosen.insert(name, face);
    return face;
}

QFont Face(const QString& family, double points, bool bold) {
    QFont f(InstalledFace(family));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

}  // namespace qm
