/*
 * Keeps each sound as a placement on one output's frames, with the frame one past its last. Play
 * adds placements and may cut the one nearest its end. Render sums the placements over any stretch
 * without changing them. Played and StopAll forget placements and tally them in counts_.
 */
#include "sound/Timeline.h"

#include <algorithm>
#include <cstring>

namespace qm {

void Timeline::Play(const Clip& clip, std::int64_t at) {
    if (clip.empty()) return;
    int sounding = 0;
    Placed* nearestEnd = nullptr;
    for (Placed& p : plays_)
        if (p.at <= at && at < p.end) {
            ++sounding;
            if (!nearestEnd || p.end < nearestEnd->end) nearestEnd = &p;
        }
    if (sounding >= kVoices) {
        // For example, if 16 plays sound at frame 1000 and the earliest ends at 1200, its end
        // becomes 1000, so Render stops it where the new clip starts.
        nearestEnd->end = at;
        nearestEnd->cut = true;
        counts_.CountCut();
    }
    plays_.push_back({&clip, at, at + static_cast<std::int64_t>(clip.size()), false});
    counts_.CountStarted();
}

void Timeline::Render(std::int64_t from, std::int16_t* out, int frames) const {
    // In slices on the stack: the audio thread must not wait on the allocator.
    constexpr int kSlice = 512;
    while (frames > 0) {
        const int n = std::min(frames, kSlice);
        const std::int64_t to = from + n;
        std::int32_t sum[kSlice];
        bool any = false;
        for (const Placed& p : plays_) {
            // The slice's overlap with the play: for from 1000, n 512 and a play from 1300 to
            // 2000, a is 1300 and b is 1512, so the clip's first 212 frames add at sum[300].
            const std::int64_t a = std::max(from, p.at), b = std::min(to, p.end);
            if (a >= b) continue;
            if (!any) std::fill_n(sum, n, 0);
            any = true;
            const std::int16_t* src = p.clip->data() + (a - p.at);
            std::int32_t* dst = sum + (a - from);
            for (std::int64_t i = 0; i < b - a; ++i) dst[i] += src[i];
        }
        if (any)
            for (int i = 0; i < n; ++i) out[i] = static_cast<std::int16_t>(std::clamp(sum[i], -32768, 32767));
        else std::memset(out, 0, static_cast<std::size_t>(n) * sizeof(std::int16_t));
        out += n;
        from = to;
        frames -= n;
    }
}

void Timeline::Played(std::int64_t frame) {
    std::erase_if(plays_, [&](const Placed& p) {
        if (p.end > frame) return false;
        // A cut play was counted when Play cut it, so only the uncut plays count as finished here.
        if (!p.cut) counts_.CountFinished();
        return true;
    });
}

void Timeline::StopAll(std::int64_t frame) {
    // This runs first so that plays already over count as finished rather than cut.
    Played(frame);
    for (const Placed& p : plays_)
        if (!p.cut) counts_.CountCut();
    plays_.clear();
}

}  // namespace qm
