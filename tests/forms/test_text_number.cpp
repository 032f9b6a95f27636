#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "forms/Int16.h"
#include "forms/TextNumber.h"

using namespace qm;

TEST(TextToInt16, ReadsTheLeadingNumber) {
    struct Case {
        std::string text;
        std::optional<int> value;
    };
    const std::vector<Case> cases{
        {"15", 15},
        {"  15  ", 15},
        {"-1", -1},
        {"+7", 7},
        {"2.5", 2},
        {"3.5", 4},
        {"-2.5", -2},
        {"0.5", 0},
        {"1.5", 2},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {".", 0},
        {"1 2", 12},
        {"1e2", 100},
        {"1D2", 100},
        {"1e", 1},
        {"2.5e1", 25},
        {"32767", 32767},
        {"-32768", -32768},
        {"32767.5", std::nullopt},
        {"32768", std::nullopt},
        {"-32769", std::nullopt},
        {"9e9", std::nullopt},
        {"1e999", std::nullopt},
        {"-32768.5", -32768},
    };
    for (const auto& c : cases) EXPECT_EQ(TextToInt16(c.text), c.value) << '"' << c.text << '"';
}

TEST(HalfToEven, HalvesAsTheWardenDoes) {
    const std::vector<std::pair<int, int>> cases{{45, 22}, {7, 4},   {5, 2},  {3, 2},         {1, 0},          {0, 0},
                                                 {-3, -2}, {25, 12}, {-1, 0}, {32767, 16384}, {-32768, -16384}};
    for (auto [in, out] : cases) EXPECT_EQ(HalfToEven(static_cast<i16>(in)), out) << in;
}

TEST(SignedText, BlankBeforeZeroAndPositives) {
    EXPECT_EQ(SignedText(13), " 13");
    EXPECT_EQ(SignedText(0), " 0");
    EXPECT_EQ(SignedText(-3), "-3");
    EXPECT_EQ(SignedText(-32768), "-32768");
}

TEST(BooleanText, WordsAndNumbers) {
    struct Case {
        std::string text;
        std::optional<bool> value;
    };
    const std::vector<Case> cases{{"True", true},       {"false", false},   {"TRUE", true},        {"fAlSe", false},
                                  {"0", false},         {"-1", true},       {"7", true},           {"0.0", false},
                                  {" True ", true},     {"", std::nullopt}, {"Yes", std::nullopt}, {"On", std::nullopt},
                                  {"7x", std::nullopt}, {"-", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(BooleanText(c.text), c.value) << '"' << c.text << '"';
}

TEST(Int16Arithmetic, SaturatesInsteadOfWrapping) {
    EXPECT_EQ(Add16(32767, 1), 32767);
    EXPECT_EQ(Sub16(-32768, 1), -32768);
    EXPECT_EQ(Add16(100, -5), 95);
    EXPECT_EQ(Saturate16(1LL << 40), 32767);
}
