#include "forms/Random.h"

namespace qm {

float RandomSource::Next() {
    if (!scripted_.empty()) {
        float v = scripted_.front();
        scripted_.pop_front();
        return v;
    }
    // Full-period 24-bit linear congruential step (multiplier = 1 mod 4, odd increment).
    state_ = (state_ * 1664525u + 0x6C078Fu) & 0xFFFFFFu;
    return static_cast<float>(state_) / 16777216.0f;
}

}  // namespace qm
