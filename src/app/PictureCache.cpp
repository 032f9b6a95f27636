#include "PictureCache.h"

#include <QGuiApplication>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "forms/PictureTable.h"

namespace qm {

namespace {

// Looked up by string_view on every dove tick, without making a string.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

}  // namespace

QPixmap LoadPicture(const QString& folder, std::string_view name, qreal ratio) {
    const QString base =
        folder + QLatin1Char('/') + QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    const PictureInfo* info = FindPicture(name);
    if (ratio > 1) {
        QPixmap fine(base + QStringLiteral("@2x.png"));
        // One that does not fit the table would move the layout; the plain one is safer.
        if (!fine.isNull() && (!info || fine.size() == QSize(info->width, info->height) * 2)) {
            // Qt takes the ratio from the "@2x" of the name too, unless told not to.
            fine.setDevicePixelRatio(2);
            return fine;
        }
    }
    QPixmap pm(base + QStringLiteral(".png"));
    if (pm.isNull()) {
        pm = QPixmap(info ? info->width : 1, info ? info->height : 1);
        pm.fill(Qt::transparent);
    }
    return pm;
}

const QPixmap& Picture(std::string_view name) {
    // Node-based, so an entry never moves when others are added.
    static std::unordered_map<std::string, QPixmap, NameHash, std::equal_to<>> cache;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    // The densest screen decides, once: the pictures are shared by every window.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    return cache.emplace(std::string(name), LoadPicture(QStringLiteral(":/pictures"), name, ratio)).first->second;
}

QIcon WindowIcon(std::string_view name32, std::string_view name16) {
    QIcon icon(Picture(name32));
    icon.addPixmap(Picture(name16));
    return icon;
}

}  // namespace qm
