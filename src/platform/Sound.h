// The five sound effects, decoded once from the embedded set and mixed over each
// other. With no audio device the game is silent, and quiet about it.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "sound/Mixer.h"

namespace qm {

class Sound {
  public:
    Sound() = default;
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Opens the audio device and decodes the sounds; safe to call more than once.
    void Open();
    // Starts a sound by file name; unknown names and a missing device are silent.
    void Play(const std::string& fileName);

    // The device's sample rate, 0 while closed.
    int Rate() const { return rate_; }
    // What the output has carried so far (see Mixer).
    const Mixer& Output() const { return mixer_; }

  private:
    static void Fill(void* self, std::uint8_t* stream, int len);
    bool tried_ = false;
    std::uint32_t device_ = 0;
    int rate_ = 0;
    std::map<std::string, Clip, std::less<>> clips_;
    Mixer mixer_;
};

}  // namespace qm
