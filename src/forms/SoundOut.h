// The platform's sound: only the hunt window plays any.
#pragma once

#include <string>

namespace qm {

class SoundOut {
  public:
    virtual ~SoundOut() = default;

    // Plays a sound by file name, asynchronously; failures are silent.
    virtual void PlaySound(const std::string& fileName) = 0;
};

}  // namespace qm
