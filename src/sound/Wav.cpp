/*
 * Checks the RIFF WAVE header, then walks the chunks in order. A fmt chunk describing 16-bit mono
 * PCM at the asked rate must come before the data chunk, whose little-endian samples become the
 * clip. Any other layout gives an empty clip.
 */
#include "sound/Wav.h"

#include <cstdint>
#include <cstring>

namespace qm {

namespace {

std::uint32_t U32(const unsigned char* p) {
    // The top byte is widened to unsigned first, so shifting it by 24 cannot reach an int's sign
    // bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

Clip DecodeWav(const char* data, std::size_t size, int rate) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) return {};
    bool format = false;
    // Chunks one after another, each padded to an even length.
    for (std::size_t at = 12; size - at >= 8;) {
        const unsigned char* chunk = bytes + at;
        // The length check and the break below keep `at` no greater than size, so size - at and
        // size - body never wrap.
        const std::size_t length = U32(chunk + 4);
        const std::size_t body = at + 8;
        if (length > size - body) {
            // A data chunk cut short is a damaged file, not a shorter sound.
            return {};
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16) return {};
            const unsigned char* f = bytes + body;
            const bool pcm = U16(f) == 1;
            const bool mono = U16(f + 2) == 1;
            const bool atRate = static_cast<std::int64_t>(U32(f + 4)) == rate;
            // Bits per sample sit at offset 14 and block align at 12, which makes two bytes to a
            // frame.
            const bool bits16 = U16(f + 14) == 16 && U16(f + 12) == 2;
            if (!(pcm && mono && atRate && bits16)) return {};
            format = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!format) return {};
            // An odd last byte of data is dropped: 7 bytes give 3 samples.
            Clip clip(length / 2);
            for (std::size_t i = 0; i < clip.size(); ++i)
                clip[i] = static_cast<std::int16_t>(U16(bytes + body + 2 * i));
            return clip;
        }
        // For example, a chunk at 12 with length 5 puts the next one at 12 + 8 + 5 + 1 = 26.
        at = body + length + (length & 1);
        if (at > size) break;
    }
    return {};
}

}  // namespace qm
