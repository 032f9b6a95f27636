#include "PictureCache.h"

#include <QHash>

#include "forms/PictureTable.h"

namespace qm {

const QPixmap& Picture(std::string_view name) {
    static QHash<QString, QPixmap> cache;
    const QString key = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    auto it = cache.find(key);
    if (it != cache.end()) return *it;
    QPixmap pm(QStringLiteral(":/pictures/") + key + QStringLiteral(".png"));
    if (pm.isNull()) {
        const PictureInfo* info = FindPicture(name);
        pm = QPixmap(info ? info->width : 1, info ? info->height : 1);
        pm.fill(Qt::transparent);
    }
    return *cache.insert(key, pm);
}

}  // namespace qm
