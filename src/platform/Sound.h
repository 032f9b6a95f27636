// The five sound effects, decoded once from the embedded set and mixed over each
// other. Played straight to the sound server (PulseAudio, or PipeWire's) when
// one runs, through SDL otherwise. With no audio device the game is silent,
// and quiet about it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "sound/Mixer.h"

namespace qm {

class PulseOut;

class Sound {
  public:
    Sound();
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Opens the audio device and decodes the sounds; safe to call more than once.
    void Open();
    // Starts a sound by file name; unknown names and a missing device are silent.
    void Play(const std::string& fileName);

    // The device's sample rate, 0 while closed.
    int Rate() const { return rate_; }
    // What the output has carried so far.
    const PlayCounts& Output() const;

  private:
    static void Fill(void* self, std::uint8_t* stream, int len);
    bool OpenSdlDevice();
    bool tried_ = false;
    // The sound server's stream, or null when SDL's device plays.
    std::unique_ptr<PulseOut> pulse_;
    std::uint32_t device_ = 0;
    int rate_ = 0;
    std::map<std::string, Clip, std::less<>> clips_;
    Mixer mixer_;
};

}  // namespace qm
