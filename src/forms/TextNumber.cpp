#include "forms/TextNumber.h"

#include <locale.h>
#include <stdlib.h>

#include <cmath>

#include "forms/Text.h"

namespace qm {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number in `num` (sign, digits, "." and digits, exponent), read with a
// decimal point whatever the player's locale: the toolkit hands the process
// the player's locale, and under German the C library's strtod stops at the
// "." ("3.5" reads 3). Saturates to +-HUGE_VAL on overflow, as strtod does.
double ReadWithPoint(const std::string& num) {
    // Made once, never freed; "C" is built into the C library, so it is always there.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return strtod_l(num.c_str(), nullptr, c);
}

}  // namespace

double LeadingNumber(std::string_view text) {
    // Fast path for the common case of a plain whole number (" 200", "-10"),
    // read hot by every dove tick; anything else takes the full reader below.
    {
        size_t i = 0;
        while (i < text.size() && text[i] == ' ') ++i;
        bool negative = false;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
        long long v = 0;
        size_t digits = 0;
        while (i < text.size() && IsDigit(text[i]) && digits < 15) {
            v = v * 10 + (text[i++] - '0');
            ++digits;
        }
        if (digits > 0 && i == text.size()) return negative ? -static_cast<double>(v) : static_cast<double>(v);
    }
    // Collect the number's characters, skipping blanks anywhere inside it, the way
    // the classic Val() reads "1 2" as 12.
    std::string num;
    size_t i = 0;
    auto skip = [&] {
        while (i < text.size() && IsBlank(text[i])) ++i;
    };
    skip();
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        num += text[i++];
        skip();
    }
    bool digits = false;
    auto collectDigits = [&] {
        while (i < text.size()) {
            if (IsDigit(text[i])) {
                num += text[i++];
                digits = true;
            } else if (IsBlank(text[i])) {
                ++i;
            } else {
                break;
            }
        }
    };
    collectDigits();
    if (i < text.size() && text[i] == '.') {
        num += text[i++];
        collectDigits();
    }
    if (!digits) return 0.0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        size_t j = i + 1;
        std::string exp = "e";
        while (j < text.size() && IsBlank(text[j])) ++j;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) exp += text[j++];
        bool expDigits = false;
        while (j < text.size() && (IsDigit(text[j]) || IsBlank(text[j]))) {
            if (IsDigit(text[j])) {
                exp += text[j];
                expDigits = true;
            }
            ++j;
        }
        if (expDigits) num += exp;
    }
    // An overflow gives +-HUGE_VAL, which the range check then rejects.
    return ReadWithPoint(num);
}

double RoundHalfEven(double v) {
    if (!std::isfinite(v)) return v;
    double r = std::nearbyint(v);  // default rounding mode is to nearest, ties to even
    return r;
}

std::optional<i16> TextToInt16(std::string_view text) {
    double r = RoundHalfEven(LeadingNumber(text));
    if (!(r >= -32768.0 && r <= 32767.0)) return std::nullopt;
    return static_cast<i16>(r);
}

i16 HalfToEven(i16 v) { return static_cast<i16>(RoundHalfEven(v / 2.0)); }

std::string SignedText(long long v) {
    // Not " " + text: GCC 12 warns (-Wrestrict) inside the library for that.
    std::string text = std::to_string(v);
    if (v >= 0) text.insert(text.begin(), ' ');
    return text;
}

std::optional<bool> BooleanText(std::string_view text) {
    // Blanks around the word or number are tolerated: hand-edited files often have them.
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    const std::string lower = AsciiLower(std::string(text));
    if (lower == "true") return true;
    if (lower == "false") return false;
    // A number: the whole text must be one, so "7" and "-1" count but "7x" does not.
    size_t i = 0;
    if (i < lower.size() && (lower[i] == '+' || lower[i] == '-')) ++i;
    bool digits = false, dot = false;
    for (; i < lower.size(); ++i) {
        if (IsDigit(lower[i])) {
            digits = true;
        } else if (lower[i] == '.' && !dot) {
            dot = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digits) return std::nullopt;
    return ReadWithPoint(lower) != 0.0;
}

}  // namespace qm
