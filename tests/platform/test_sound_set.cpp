#include <gtest/gtest.h>

#include <QFile>

#include "assets/Assets.h"
#include "catalogue/AssetCatalogue.h"
#include "platform/SoundSet.h"

using namespace qm;

// Each sound of the set is read whole: as many frames as its data chunk holds.
TEST(SoundSet, EverySoundIsReadWholeAtTheOutputsRate) {
    InitAssets();
    const SoundSet set = ReadSoundSet(44100);
    ASSERT_EQ(set.size(), kSounds.size());
    for (std::string_view name : kSounds) {
        SCOPED_TRACE(std::string(name));
        const auto it = set.find(name);
        ASSERT_NE(it, set.end());
        QFile wav(QStringLiteral(":/sounds/") + QString::fromUtf8(name.data(), static_cast<int>(name.size())));
        ASSERT_TRUE(wav.open(QIODevice::ReadOnly));
        const QByteArray bytes = wav.readAll();
        const qsizetype data = bytes.indexOf("data");
        ASSERT_GT(data, 0);
        EXPECT_EQ(static_cast<qsizetype>(it->second.size()), (bytes.size() - data - 8) / 2);
    }
}

// Played at another rate the set would sound at the wrong pitch: none of it is kept.
TEST(SoundSet, AtAnotherRateNothingIsKept) {
    InitAssets();
    EXPECT_TRUE(ReadSoundSet(48000).empty());
}
