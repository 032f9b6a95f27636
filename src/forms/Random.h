// The one random source of the hunt. It starts from the same state in every run
// and is never restarted, so every run draws the same sequence.
#pragma once

#include <cstdint>
#include <deque>

namespace qm {

class RandomSource {
  public:
    // Uniform in [0, 1), exact in single precision (24-bit state / 2^24).
    float Next();

    // For tests: the next draws return these values, in order, before the
    // generator resumes where it was.
    void Script(std::initializer_list<float> values) { scripted_.insert(scripted_.end(), values); }
    std::size_t ScriptLeft() const { return scripted_.size(); }

  private:
    std::uint32_t state_ = 0x3A91C5;
    std::deque<float> scripted_;
};

}  // namespace qm
