// Sound effects placed at frames of one output's timeline, and rendered for
// any stretch of it. An output that keeps a long stretch of sound queued at
// the sound server (so that a late moment of the game's never starves it)
// places a new sound just ahead of the frame now playing and renders again
// what follows: the sound starts at once, and what was already queued sounds
// on unchanged around it. Toolkit-free; the caller keeps threads apart.
#pragma once

#include <cstdint>
#include <vector>

#include "sound/Mixer.h"

namespace qm {

class Timeline {
  public:
    // Plays sounding at one frame: as many as the mixer has voices.
    static constexpr int kVoices = Mixer::kVoices;

    // Starts a clip at frame `at`. With every voice busy there, the play
    // nearest its end is cut at `at`, so the newest sound is always heard.
    void Play(const Clip& clip, std::int64_t at);
    // Writes frames [from, from + frames) of the sum of the plays, clipped to
    // 16 bits; silence where nothing plays.
    void Render(std::int64_t from, std::int16_t* out, int frames) const;
    // The output has played every frame before `frame`: plays over by then
    // are counted finished and forgotten.
    void Played(std::int64_t frame);
    // The output is gone at `frame`: plays over by then count as finished,
    // the rest as cut, and the timeline is empty (a new output starts its
    // own frames from 0).
    void StopAll(std::int64_t frame);
    // Plays not yet forgotten.
    int Pending() const { return static_cast<int>(plays_.size()); }

    const PlayCounts& Counts() const { return counts_; }

  private:
    struct Placed {
        const Clip* clip;
        std::int64_t at;
        // One past its last frame: its length, or where it was cut.
        std::int64_t end;
        bool cut;
    };
    std::vector<Placed> plays_;
    PlayCounts counts_;
};

}  // namespace qm
