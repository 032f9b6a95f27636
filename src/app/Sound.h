// The five sound effects, decoded once from the embedded set and mixed over each
// other. With no audio device the game is silent, and quiet about it.
#pragma once

#include <string>

namespace qm {

class Sound {
public:
    Sound() = default;
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Opens the mixer and decodes the sounds; safe to call more than once.
    void Open();
    // Starts a sound by file name; unknown names and a missing device are silent.
    void Play(const std::string& fileName);

private:
    bool tried_ = false;
    bool open_ = false;
    struct Chunks;
    Chunks* chunks_ = nullptr;
};

}  // namespace qm
