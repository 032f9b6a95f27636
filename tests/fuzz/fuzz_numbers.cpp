// The text-to-number helpers on any text a player can type or a file can hold.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "forms/TextNumber.h"

namespace {

void Require(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const double v = qm::LeadingNumber(text);
    Require(!std::isnan(v));

    // A 16-bit result is the rounded leading number; no result means out of range.
    const auto n = qm::TextToInt16(text);
    const double r = qm::RoundHalfEven(v);
    if (n) {
        Require(static_cast<double>(*n) == r);
        // Its signed text reads back to the same number.
        Require(qm::TextToInt16(qm::SignedText(*n)) == n);
    } else {
        Require(!(r >= -32768.0 && r <= 32767.0));
    }

    // Blanks around a Boolean text do not change what it says.
    const auto b = qm::BooleanText(text);
    Require(qm::BooleanText(" " + std::string(text) + "\t") == b);
    if (b && (*b == false)) {
        // False is the word or a zero.
        std::string lower;
        for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        Require(lower.find("false") != std::string::npos || qm::LeadingNumber(text) == 0.0);
    }
    return 0;
}
