// The five sound effects, decoded once from the embedded set and mixed over each
// other. Played straight to the sound server (PulseAudio, or PipeWire's) when
// one runs, through SDL otherwise. With no audio device the game is silent,
// and quiet about it.
//
// Nothing here waits on the sound server: the device opens on a thread of its
// own, a play only places the sound, and a server that stops answering costs
// the caller nothing (its sounds are dropped).
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "sound/Mixer.h"

namespace qm {

class Sound {
  public:
    Sound();
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Starts opening the audio device and decoding the sounds, on a thread
    // of its own, and returns at once; later calls do nothing.
    void Open();
    // Waits up to `limit` for the opening to end; true once it has.
    bool WaitOpen(std::chrono::milliseconds limit) const;
    // Starts a sound by file name. Unknown names, a device still opening or
    // missing, and a server that does not answer are silent.
    void Play(const std::string& fileName);

    // The device's sample rate, 0 while closed or opening.
    int Rate() const;
    // What the output has carried so far.
    const PlayCounts& Output() const;

    struct Device;
    struct Opening;

  private:
    // The opening thread's state, kept alive by that thread too: a Sound
    // ended while its device still opens does not wait for it.
    std::shared_ptr<Opening> opening_;
    std::thread opener_;
};

}  // namespace qm
