#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

#include "forms/Random.h"

using namespace qm;

// Every run starts from the same state, and every test that lets the hunt draw
// for itself depends on what it draws: a change to the generator shows here
// first. The draws as 24-bit numerators over 2^24.
TEST(RandomSource, EveryRunStartsWithTheSameDraws) {
    const std::uint32_t first[] = {11988112, 486111, 2641634, 16258313, 4697860, 3113667, 16407926, 15059597};
    RandomSource r;
    for (std::uint32_t n : first) ASSERT_EQ(r.Next(), std::ldexp(static_cast<float>(n), -24)) << n;
}

TEST(RandomSource, DrawsAreExactAndUniformInUnitInterval) {
    RandomSource r;
    std::vector<int> bins(10);
    std::set<float> seen;
    const int n = 1 << 16;
    for (int i = 0; i < n; ++i) {
        float x = r.Next();
        ASSERT_GE(x, 0.0f);
        ASSERT_LT(x, 1.0f);
        // A 24-bit value over 2^24: exact in single precision.
        ASSERT_EQ(std::ldexp(std::floor(std::ldexp(x, 24)), -24), x);
        ++bins[static_cast<int>(x * 10)];
        seen.insert(x);
    }
    for (int c : bins) EXPECT_NEAR(c, n / 10, n / 100);
    EXPECT_EQ(seen.size(), static_cast<size_t>(n));  // full period: no early repeat
}

TEST(RandomSource, ScriptedDrawsComeFirstThenTheSequenceResumes) {
    RandomSource plain, scripted;
    scripted.Script({0.0f, 0.95f});
    EXPECT_EQ(scripted.Next(), 0.0f);
    EXPECT_EQ(scripted.Next(), 0.95f);
    EXPECT_EQ(scripted.Next(), plain.Next());
}
