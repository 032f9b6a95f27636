// Conversions between numbers and the texts the player reads and types.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "forms/Int16.h"

namespace qm {

// The number written at the start of the text: blanks, tabs and line ends
// ignored anywhere in it, optional sign,
// digits, fraction, exponent with E or D. 0 when the text starts with no number.
double LeadingNumber(std::string_view text);

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double v);

// The text's leading number as a 16-bit integer, halves to even; nullopt when it
// lies outside -32768..32767, so the caller can keep its previous value.
std::optional<i16> TextToInt16(std::string_view text);

// Halving used by the warden's penalties and alike: exact division, then halves to even.
i16 HalfToEven(i16 v);

// " 13" for 13, "-3" for -3.
std::string SignedText(long long v);

// "True"/"False" in any letter case, or a number (0 false, anything else true).
// nullopt for anything else, including empty text.
std::optional<bool> BooleanText(std::string_view text);

}  // namespace qm
