#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "Assets.h"
#include "sound/Mixer.h"
#include "platform/Sound.h"
#include "forms/PictureTable.h"
#include "support/TempDir.h"

#include <QFile>
#include <cstring>

using namespace qm;

namespace {

std::vector<std::int16_t> MixOut(Mixer& m, int frames) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames), 12345);
    m.Mix(out.data(), frames);
    return out;
}

// Waits in real time until `count` plays have gone out to their last frame.
void WaitFinished(const Sound& sound, std::uint64_t count, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (sound.Output().Finished() < count && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

}  // namespace

TEST(Mixer, SilenceWhenNothingPlays) {
    Mixer m;
    EXPECT_EQ(MixOut(m, 300), std::vector<std::int16_t>(300, 0));
    EXPECT_EQ(m.Started(), 0u);
}

TEST(Mixer, PlaysAreSummedAndClippedTo16Bits) {
    struct Case {
        std::int16_t a, b, sum;
    };
    for (Case c : std::vector<Case>{{100, 200, 300},
                                    {-100, 40, -60},
                                    {30000, 30000, 32767},
                                    {-30000, -30000, -32768},
                                    {32767, -32768, -1}}) {
        Mixer m;
        const Clip a(4, c.a), b(4, c.b);
        m.Play(a);
        m.Play(b);
        EXPECT_EQ(MixOut(m, 4), std::vector<std::int16_t>(4, c.sum)) << c.a << " + " << c.b;
    }
}

TEST(Mixer, AClipPlaysAcrossBuffersToItsLastFrameThenStops) {
    Mixer m;
    Clip clip(1500);
    for (std::size_t i = 0; i < clip.size(); ++i) clip[i] = static_cast<std::int16_t>(i + 1);
    m.Play(clip);
    std::vector<std::int16_t> heard;
    for (int buffer = 0; buffer < 7; ++buffer) {  // 7 x 256 frames, more than the clip
        const auto out = MixOut(m, 256);
        heard.insert(heard.end(), out.begin(), out.end());
    }
    ASSERT_EQ(heard.size(), 7u * 256u);
    EXPECT_TRUE(std::equal(clip.begin(), clip.end(), heard.begin()));
    EXPECT_TRUE(std::all_of(heard.begin() + 1500, heard.end(), [](std::int16_t s) { return s == 0; }));
    EXPECT_EQ(m.Started(), 1u);
    EXPECT_EQ(m.Finished(), 1u);
    EXPECT_EQ(m.Playing(), 0);
}

TEST(Mixer, OneLargeBufferIsFilledWhole) {
    // Devices may ask for more frames at once than the mixer's working slice.
    Mixer m;
    const Clip clip(5000, 7);
    m.Play(clip);
    const auto out = MixOut(m, 6000);
    EXPECT_EQ(std::count(out.begin(), out.end(), 7), 5000);
    EXPECT_EQ(std::count(out.begin(), out.end(), 0), 1000);
}

TEST(Mixer, WithEveryVoiceBusyThePlayNearestItsEndGivesWay) {
    Mixer m;
    std::vector<Clip> clips;
    for (int i = 0; i < Mixer::kVoices; ++i) clips.emplace_back(1000 + 10 * i, 1);
    clips[5].assign(100, 1);  // the shortest: nearest its end after a buffer
    for (const Clip& c : clips) m.Play(c);
    MixOut(m, 50);
    const Clip fresh(2000, 1000);
    m.Play(fresh);
    EXPECT_EQ(m.Cut(), 1u);
    EXPECT_EQ(m.Playing(), Mixer::kVoices);
    // Fifteen old plays and the new one sound together; the short one is gone.
    EXPECT_EQ(MixOut(m, 1)[0], 15 + 1000);
    MixOut(m, 60);
    EXPECT_EQ(m.Playing(), Mixer::kVoices);  // the short one would have ended here
    EXPECT_EQ(m.Finished(), 0u);
}

TEST(Mixer, EmptyClipIsIgnored) {
    Mixer m;
    const Clip none;
    m.Play(none);
    EXPECT_EQ(m.Playing(), 0);
    EXPECT_EQ(MixOut(m, 8), std::vector<std::int16_t>(8, 0));
}

// The real output on SDL's file driver, paced in real time like a sound card.
TEST(Sound, EverySoundOfTheSetPlaysInFullOnTheDevice) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    InitAssets();
    Sound sound;
    sound.Open();
    ASSERT_EQ(sound.Rate(), 44100);
    sound.Play("no such sound.wav");
    for (std::string_view name : kSounds) sound.Play(std::string(name));
    WaitFinished(sound, std::size(kSounds), std::chrono::seconds(20));
    EXPECT_EQ(sound.Output().Started(), std::size(kSounds));
    EXPECT_EQ(sound.Output().Finished(), std::size(kSounds));
    EXPECT_EQ(sound.Output().Cut(), 0u);
}

TEST(Sound, TheOutputCarriesTheSoundsOwnSamples) {
    TempDir dir;
    const std::string file = dir.Str() + "/out.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    InitAssets();
    {
        Sound sound;
        sound.Open();
        ASSERT_EQ(sound.Rate(), 44100);
        sound.Play("click.wav");
        WaitFinished(sound, 1, std::chrono::seconds(10));
        ASSERT_EQ(sound.Output().Finished(), 1u);
    }
    // The embedded file is 16-bit mono at the device's rate: its data chunk
    // must come out sample for sample, after the silence before the play.
    QFile wav(QStringLiteral(":/sounds/click.wav"));
    ASSERT_TRUE(wav.open(QIODevice::ReadOnly));
    const QByteArray bytes = wav.readAll();
    const qsizetype data = bytes.indexOf("data");
    ASSERT_GT(data, 0);
    std::vector<std::int16_t> expected(static_cast<std::size_t>(bytes.size() - data - 8) / 2);
    std::memcpy(expected.data(), bytes.constData() + data + 8, expected.size() * 2);
    const std::string raw = dir.Read("out.raw");
    std::vector<std::int16_t> out(raw.size() / 2);
    std::memcpy(out.data(), raw.data(), out.size() * 2);
    const auto first = std::find_if(out.begin(), out.end(), [](std::int16_t s) { return s != 0; });
    const auto lead = std::find_if(expected.begin(), expected.end(), [](std::int16_t s) { return s != 0; });
    ASSERT_NE(first, out.end()) << "nothing but silence came out";
    ASSERT_GE(out.end() - first, expected.end() - lead);
    EXPECT_TRUE(std::equal(lead, expected.end(), first));
}

TEST(Sound, WithoutADeviceTheGameIsSilentAndCarriesOn) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    InitAssets();
    Sound sound;
    sound.Open();
    EXPECT_EQ(sound.Rate(), 0);
    sound.Play("shotgun2.wav");
    EXPECT_EQ(sound.Output().Started(), 0u);
}
