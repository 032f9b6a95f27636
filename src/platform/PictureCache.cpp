#include "platform/PictureCache.h"

#include <QGuiApplication>
#include <QImage>
#include <QResource>

#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "catalogue/AssetCatalogue.h"
#include "forms/PictureTable.h"

namespace qm {

namespace {

// Looked up by string_view on every dove tick, without making a string.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

}  // namespace

QImage UnpackedPicture(const QString& path) {
    const QResource res(path);
    if (!res.isValid() || res.compressionAlgorithm() != QResource::NoCompression) return {};
    const uchar* data = res.data();
    const qint64 size = res.size();
    if (size < kUnpackedHeaderBytes || std::memcmp(data, kUnpackedMagic.data(), kUnpackedMagic.size()) != 0) return {};
    auto word = [data](int at) {
        return quint32(data[at]) | quint32(data[at + 1]) << 8 | quint32(data[at + 2]) << 16 |
               quint32(data[at + 3]) << 24;
    };
    const quint32 width = word(4), height = word(8), format = word(12);
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32) return {};
    if (width == 0 || height == 0 || width > 4096 || height > 4096 ||
        size != kUnpackedHeaderBytes + qint64(width) * height * 4)
        return {};
    // Copied row by row into an image of its own: resource data carries no
    // promise of the alignment an image's rows need.
    QImage img(static_cast<int>(width), static_cast<int>(height), static_cast<QImage::Format>(format));
    const uchar* row = data + kUnpackedHeaderBytes;
    for (int y = 0; y < int(height); ++y, row += width * 4) std::memcpy(img.scanLine(y), row, width * 4);
    return img;
}

QPixmap LoadPicture(const QString& folder, std::string_view name, qreal ratio) {
    const QString base =
        folder + QLatin1Char('/') + QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    const PictureInfo* info = FindPicture(name);
    if (ratio <= 1) {
        const QImage unpacked = UnpackedPicture(base + QStringLiteral(".pixels"));
        if (!unpacked.isNull() && (!info || unpacked.size() == QSize(info->width, info->height)))
            return QPixmap::fromImage(unpacked);
    }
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
