// Counters and settings are 16-bit. Arithmetic on them saturates instead of
// wrapping, so a very long hunt or an extreme setting never flips a sign.
#pragma once

#include <cstdint>

namespace qm {

using i16 = std::int16_t;

constexpr i16 kTrue = -1;
constexpr i16 kFalse = 0;

constexpr i16 Saturate16(long long v) {
    if (v > 32767) return 32767;
    if (v < -32768) return -32768;
    return static_cast<i16>(v);
}

constexpr i16 Add16(long long a, long long b) { return Saturate16(a + b); }
constexpr i16 Sub16(long long a, long long b) { return Saturate16(a - b); }
constexpr i16 Flag(bool on) { return on ? kTrue : kFalse; }
constexpr bool IsOn(i16 flag) { return flag == kTrue; }

}  // namespace qm
