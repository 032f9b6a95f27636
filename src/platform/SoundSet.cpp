/*
 * Builds the sound map by reading each name in kSounds from the ":/sounds/" resources and decoding
 * it at the given rate.
 */
#include "platform/SoundSet.h"

#include <QFile>

#include "catalogue/AssetCatalogue.h"
#include "sound/Wav.h"

namespace qm {

SoundSet ReadSoundSet(int rate) {
    SoundSet clips;
    for (std::string_view name : kSounds) {
        QFile f(QStringLiteral(":/sounds/") + QString::fromUtf8(name.data(), static_cast<int>(name.size())));
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QByteArray data = f.readAll();
        Clip clip = DecodeWav(data.constData(), static_cast<std::size_t>(data.size()), rate);
        // An empty clip means the decode failed, so that name stays out of the map.
        if (!clip.empty()) clips.emplace(std::string(name), std::move(clip));
    }
    return clips;
}

}  // namespace qm
