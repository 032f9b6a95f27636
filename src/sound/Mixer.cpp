/*
 * Mixes a fixed set of voices, each a clip and a read position, into 16-bit samples. Play fills a
 * free voice or replaces the one closest to ending. Mix sums, clamps and advances the voices and
 * frees any that finish. The counts record clips started, finished and cut.
 */
#include "sound/Mixer.h"

#include <algorithm>
#include <cstring>

namespace qm {

void Mixer::Play(const Clip& clip) {
    if (clip.empty()) return;
    Voice* chosen = nullptr;
    for (Voice& v : voices_)
        if (!v.clip) {
            chosen = &v;
            break;
        }
    if (!chosen) {
        // Every voice is busy here, so each clip is non-null; the reversed comparison makes the
        // maximum the voice with the fewest frames left, so with 100 and 40 left the 40 one is
        // replaced.
        chosen = &*std::max_element(std::begin(voices_), std::end(voices_), [](const Voice& a, const Voice& b) {
            // Frames still to go: the one with the fewest gives way.
            return a.clip->size() - a.pos > b.clip->size() - b.pos;
        });
        counts_.CountCut();
    }
    *chosen = {&clip, 0};
}

void Mixer::Mix(std::int16_t* out, int frames) {
    // In slices on the stack: the audio thread must not wait on the allocator.
    constexpr std::size_t kSlice = 512;
    std::size_t left = frames > 0 ? static_cast<std::size_t>(frames) : 0;
    while (left > 0) {
        const std::size_t n = std::min(left, kSlice);
        std::int32_t sum[kSlice];
        bool any = false;
        for (Voice& v : voices_) {
            if (!v.clip) continue;
            // Zeroed only once a voice is active; a slice with no voices skips the sum.
            if (!any) std::fill_n(sum, n, 0);
            any = true;
            // Position 0 marks a voice's first slice, so each clip counts as started once.
            if (v.pos == 0) counts_.CountStarted();
            const std::size_t take = std::min(n, v.clip->size() - v.pos);
            const std::int16_t* src = v.clip->data() + v.pos;
            for (std::size_t i = 0; i < take; ++i) sum[i] += src[i];
            v.pos += take;
            if (v.pos == v.clip->size()) {
                v = {};
                counts_.CountFinished();
            }
        }
        if (any)
            for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::int16_t>(std::clamp(sum[i], -32768, 32767));
        else std::memset(out, 0, n * sizeof(std::int16_t));
        out += n;
        left -= n;
    }
}

void Mixer::StopAll() {
    for (Voice& v : voices_)
        if (v.clip) {
            v = {};
            counts_.CountCut();
        }
}

int Mixer::Playing() const {
    return static_cast<int>(
        std::count_if(std::begin(voices_), std::end(voices_), [](const Voice& v) { return v.clip; }));
}

}  // namespace qm
