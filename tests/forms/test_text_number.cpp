/*
 * Tests the text helpers that read numbers and Boolean words, halve and print 16-bit values,
 * change ASCII letter case and add without wrapping. TextToInt16 reads the leading number, rounds
 * halves to even and gives no value only when the rounded number leaves -32768..32767.
 * BooleanText, by contrast, accepts a whole text or nothing. The TEST_P cases run once for each
 * parameter that QM_UNDER_EVERY_LOCALE supplies to TextUnderLocale, so their expectations must not
 * change from one parameter to the next.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "forms/Int16.h"
#include "forms/Text.h"
#include "forms/TextNumber.h"
#include "support/Locales.h"

using namespace qm;

namespace {

// Texts read as numbers, Boolean text and the keys' letter case mean the same
// under every locale.
class TextUnderLocale : public UnderLocale<> {};
// Instantiates the parameterized suite; the plain TEST cases in this file run only once.
QM_UNDER_EVERY_LOCALE(TextUnderLocale);

}  // namespace

// Halves round to even: "2.5" gives 2, "3.5" gives 4 and "-2.5" gives -2. Inner blanks are skipped
// ("1 2" gives 12), and both e and D start an exponent, while a bare trailing "1e" stops at 1.
// Text with no digits reads as 0, not as no value. "32767.5" rounds up to the even 32768 and so
// has no value, but "-32768.5" rounds to -32768 and is kept. A comma ends the number, so "1,5"
// gives 1.
TEST_P(TextUnderLocale, ReadsTheLeadingNumber) {
    struct Case {
        std::string text;
        // No value means the rounded number does not fit in 16 bits.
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
        {"0.75", 1},
        {"-0.5", 0},
        {".5", 0},
        {"1.5e1", 15},
        {"1,5", 1},
        {"12.3.4", 12},
    };
    for (const auto& c : cases) EXPECT_EQ(TextToInt16(c.text), c.value) << '"' << c.text << '"';
}

TEST(HalfToEven, HalvesAsTheWardenDoes) {
    const std::vector<std::pair<int, int>> cases{{45, 22}, {7, 4},   {5, 2},  {3, 2},         {1, 0},          {0, 0},
                                                 {-3, -2}, {25, 12}, {-1, 0}, {32767, 16384}, {-32768, -16384}};
    for (auto [in, out] : cases) EXPECT_EQ(HalfToEven(static_cast<i16>(in)), out) << in;
}

// The most negative 16-bit value must still print whole, with its minus sign.
TEST(SignedText, BlankBeforeZeroAndPositives) {
    EXPECT_EQ(SignedText(13), " 13");
    EXPECT_EQ(SignedText(0), " 0");
    EXPECT_EQ(SignedText(-3), "-3");
    EXPECT_EQ(SignedText(-32768), "-32768");
}

// The words True and False match in any letter case and with blanks around them. Any other text
// must be a whole number: zero is false, and any non-zero value is true, fractions included.
// Unlike TextToInt16, trailing junk ("7x"), a lone "-", a comma decimal ("0,5") or empty text give
// no value at all.
TEST_P(TextUnderLocale, BooleanTextIsAWordOrANumber) {
    struct Case {
        std::string text;
        std::optional<bool> value;
    };
    const std::vector<Case> cases{{"True", true},
                                  {"false", false},
                                  {"TRUE", true},
                                  {"fAlSe", false},
                                  {"0", false},
                                  {"-1", true},
                                  {"7", true},
                                  {"0.0", false},
                                  {"0.5", true},
                                  {"-0.25", true},
                                  {".5", true},
                                  {" True ", true},
                                  {"", std::nullopt},
                                  {"Yes", std::nullopt},
                                  {"On", std::nullopt},
                                  {"7x", std::nullopt},
                                  {"-", std::nullopt},
                                  {"0,5", std::nullopt},
                                  {"TRUE\xC4\xB0", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(BooleanText(c.text), c.value) << '"' << c.text << '"';
}

// A to Z and a to z only: the Turkish capital of "i" is "\xC4\xB0" and its small
// letter of "I" is "\xC4\xB1", neither of them one byte.
TEST_P(TextUnderLocale, LetterCaseOfTheGamesWords) {
    EXPECT_EQ(AsciiUpper("HighScoreName"), "HIGHSCORENAME");
    EXPECT_EQ(AsciiUpper("showtree=1, i"), "SHOWTREE=1, I");
    EXPECT_EQ(AsciiLower("SHOWSHOTGUN TRUE I"), "showshotgun true i");
    EXPECT_EQ(AsciiUpper("Ay\xC5\x9F"
                         "e \xC4\xB1"),
              "AY\xC5\x9F"
              "E \xC4\xB1");
    EXPECT_EQ(AsciiLower("\xC4\xB0I\xC3\x84"), "\xC4\xB0i\xC3\x84");
}

// Results clamp to the 16-bit bounds, and Saturate16 clamps a 64-bit input such as 2^40 to 32767.
TEST(Int16Arithmetic, SaturatesInsteadOfWrapping) {
    EXPECT_EQ(Add16(32767, 1), 32767);
    EXPECT_EQ(Sub16(-32768, 1), -32768);
    EXPECT_EQ(Add16(100, -5), 95);
    EXPECT_EQ(Saturate16(1LL << 40), 32767);
}
