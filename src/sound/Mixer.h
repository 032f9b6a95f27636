// Sound effects mixed over one another into 16-bit mono frames for the audio
// device. Toolkit-free: the device's callback calls Mix, the game calls Play,
// and the caller keeps the two apart (the device lock).
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

namespace qm {

using Clip = std::vector<std::int16_t>;

// Counts for whoever watches an output: plays that reached it, plays heard to
// their last frame, plays cut short (to free a voice, or by StopAll). Written
// by the audio side, read from anywhere.
class PlayCounts {
  public:
    std::uint64_t Started() const { return started_.load(std::memory_order_acquire); }
    std::uint64_t Finished() const { return finished_.load(std::memory_order_acquire); }
    std::uint64_t Cut() const { return cut_.load(std::memory_order_acquire); }

    void CountStarted() { started_.fetch_add(1, std::memory_order_release); }
    void CountFinished() { finished_.fetch_add(1, std::memory_order_release); }
    void CountCut() { cut_.fetch_add(1, std::memory_order_release); }

  private:
    std::atomic<std::uint64_t> started_{0}, finished_{0}, cut_{0};
};

class Mixer {
  public:
    // Plays at a time: more than the game ever has going at once.
    static constexpr int kVoices = 16;

    // Starts a clip from its first frame. With every voice busy, the play
    // nearest its end gives way, so the newest sound is always heard.
    void Play(const Clip& clip);
    // Fills `out` with the sum of the playing clips, clipped to 16 bits, and
    // moves them on; silence where nothing plays.
    void Mix(std::int16_t* out, int frames);
    // Silences every voice at once, counting each as cut short: for an
    // output that lost its device, whose plays would otherwise sound late.
    void StopAll();
    // Voices still sounding.
    int Playing() const;

    const PlayCounts& Counts() const { return counts_; }
    std::uint64_t Started() const { return counts_.Started(); }
    std::uint64_t Finished() const { return counts_.Finished(); }
    std::uint64_t Cut() const { return counts_.Cut(); }

  private:
    struct Voice {
        const Clip* clip = nullptr;
        std::size_t pos = 0;
    };
    Voice voices_[kVoices];
    PlayCounts counts_;
};

}  // namespace qm
