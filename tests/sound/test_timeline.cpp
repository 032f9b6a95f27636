#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "sound/Timeline.h"

using namespace qm;

namespace {

std::vector<std::int16_t> RenderOut(const Timeline& t, std::int64_t from, int frames) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames), 12345);
    t.Render(from, out.data(), frames);
    return out;
}

// A clip whose every frame says which clip and which frame it is.
Clip Ramp(int length, int base) {
    Clip c(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) c[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(base + i % 97);
    return c;
}

}  // namespace

// What the output relies on: any stretch rendered again, in any pieces,
// gives the same frames, and a play placed later changes nothing before it.
TEST(Timeline, AnyStretchRendersTheSameInAnyPieces) {
    const Clip a = Ramp(3000, 100), b = Ramp(1500, -2000), c = Ramp(700, 5000);
    Timeline t;
    t.Play(a, 200);
    t.Play(b, 1000);
    std::vector<std::int16_t> want(5000, 0);
    for (int i = 0; i < 3000; ++i) want[200 + i] += a[i];
    for (int i = 0; i < 1500; ++i) want[1000 + i] += b[i];
    const auto before = RenderOut(t, 0, 5000);
    EXPECT_EQ(before, want);

    // A late play, as a new sound placed inside what is queued.
    t.Play(c, 2100);
    for (int i = 0; i < 700; ++i) want[2100 + i] += c[i];
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        std::vector<std::int16_t> got;
        for (std::int64_t at = 0; at < 5000;) {
            const int n = std::min<int>(static_cast<int>(5000 - at), 1 + static_cast<int>(random() % 1300));
            const auto part = RenderOut(t, at, n);
            got.insert(got.end(), part.begin(), part.end());
            at += n;
        }
        ASSERT_EQ(got, want) << "round " << round;
    }
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + 2100, want.begin()));
    // Before the first frame and long after the last: silence.
    EXPECT_EQ(RenderOut(t, -300, 300), std::vector<std::int16_t>(300, 0));
    EXPECT_EQ(RenderOut(t, 1 << 20, 50), std::vector<std::int16_t>(50, 0));
}

TEST(Timeline, PlaysAreSummedAndClippedTo16Bits) {
    struct Case {
        std::int16_t a, b, sum;
    };
    for (Case c : std::vector<Case>{
             {100, 200, 300}, {-100, 40, -60}, {30000, 30000, 32767}, {-30000, -30000, -32768}, {32767, -32768, -1}}) {
        Timeline t;
        const Clip a(4, c.a), b(4, c.b);
        t.Play(a, 10);
        t.Play(b, 10);
        EXPECT_EQ(RenderOut(t, 10, 4), std::vector<std::int16_t>(4, c.sum)) << c.a << " + " << c.b;
    }
}

TEST(Timeline, WithEveryVoiceBusyThePlayNearestItsEndIsCutWhereTheNewOneStarts) {
    Timeline t;
    std::vector<Clip> clips;
    for (int i = 0; i < Timeline::kVoices; ++i) clips.emplace_back(1000 + 10 * i, 1);
    const Clip over(5, 1), last(2000, 1000);
    t.Play(over, -10);  // over before the others start: not a voice there
    for (const Clip& c : clips) t.Play(c, 0);
    EXPECT_EQ(t.Counts().Cut(), 0u);

    t.Play(last, 100);
    EXPECT_EQ(t.Counts().Cut(), 1u);
    EXPECT_EQ(t.Counts().Started(), clips.size() + 2);
    // The shortest (1000 frames) stops at 100; the others play on.
    EXPECT_EQ(RenderOut(t, 99, 1)[0], Timeline::kVoices);
    EXPECT_EQ(RenderOut(t, 100, 1)[0], Timeline::kVoices - 1 + 1000);
    EXPECT_EQ(RenderOut(t, 1005, 1)[0], Timeline::kVoices - 1 + 1000);  // the cut one would still sound here
    t.Played(5000);
    EXPECT_EQ(t.Counts().Finished(), clips.size() + 1);  // all but the cut one, and the last
    EXPECT_EQ(t.Pending(), 0);
}

TEST(Timeline, PlaysAreCountedFinishedOnceThePlayingPointPassesTheirEnd) {
    Timeline t;
    const Clip a(100, 1), b(300, 2), empty;
    t.Play(a, 0);
    t.Play(b, 50);
    t.Play(empty, 60);
    EXPECT_EQ(t.Counts().Started(), 2u);
    t.Played(99);
    EXPECT_EQ(t.Counts().Finished(), 0u);
    t.Played(100);
    EXPECT_EQ(t.Counts().Finished(), 1u);
    EXPECT_EQ(t.Pending(), 1);
    t.Played(350);
    EXPECT_EQ(t.Counts().Finished(), 2u);
    EXPECT_EQ(t.Counts().Cut(), 0u);
}

TEST(Timeline, StopAllCutsWhatIsNotOverAndEmptiesTheTimeline) {
    Timeline t;
    const Clip a(100, 1), b(300, 2), c(300, 3);
    t.Play(a, 0);
    t.Play(b, 50);
    t.Play(c, 400);  // queued, not begun
    t.StopAll(120);
    EXPECT_EQ(t.Counts().Finished(), 1u);
    EXPECT_EQ(t.Counts().Cut(), 2u);
    EXPECT_EQ(t.Pending(), 0);
    EXPECT_EQ(RenderOut(t, 0, 800), std::vector<std::int16_t>(800, 0));
    // A new output starts its frames again from 0.
    t.Play(a, 0);
    EXPECT_EQ(RenderOut(t, 0, 100), std::vector<std::int16_t>(100, 1));
}
