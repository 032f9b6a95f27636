#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "sound/Mixer.h"

using namespace qm;

namespace {

std::vector<std::int16_t> MixOut(Mixer& m, int frames) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames), 12345);
    m.Mix(out.data(), frames);
    return out;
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
    for (Case c : std::vector<Case>{
             {100, 200, 300}, {-100, 40, -60}, {30000, 30000, 32767}, {-30000, -30000, -32768}, {32767, -32768, -1}}) {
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

TEST(Mixer, StopAllSilencesEveryPlayAndCountsItCut) {
    // An output that lost its device drops what was playing: once the device
    // is back, nothing of it may sound late, and a new play starts clean.
    Mixer m;
    const Clip a(1000, 100), b(1000, 200), c(10, 7);
    m.Play(a);
    m.Play(b);
    MixOut(m, 100);
    m.StopAll();
    EXPECT_EQ(m.Playing(), 0);
    EXPECT_EQ(m.Cut(), 2u);
    EXPECT_EQ(m.Finished(), 0u);
    EXPECT_EQ(MixOut(m, 50), std::vector<std::int16_t>(50, 0));
    m.Play(c);
    const auto out = MixOut(m, 12);
    EXPECT_EQ(std::vector<std::int16_t>(out.begin(), out.begin() + 10), std::vector<std::int16_t>(10, 7));
    EXPECT_EQ(m.Finished(), 1u);
}
