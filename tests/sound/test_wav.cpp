/*
 * Tests WAV decoding. The helpers build RIFF files byte by byte, little-endian, from a list of
 * chunks. DecodeWav must return the samples unchanged for mono 16-bit PCM at the requested rate,
 * and must step over unknown chunks and their padding. It must drop a trailing odd byte and give
 * an empty clip for anything else.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "sound/Wav.h"

using namespace qm;

namespace {

constexpr int kRate = 44100;

struct Chunk {
    std::string id;
    std::string body;
};

// Writes the low `bytes` bytes of v, least significant first: Le(0x1234, 2) gives 0x34 then 0x12.
std::string Le(std::uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

// Block is bytes per frame: mono 16-bit gives 2, so at 44100 the byte rate field is 88200.
std::string Fmt(int format, int channels, int rate, int bits) {
    const int block = channels * bits / 8;
    return Le(format, 2) + Le(channels, 2) + Le(rate, 4) + Le(rate * block, 4) + Le(block, 2) + Le(bits, 2);
}

std::string Samples(const std::vector<std::int16_t>& s) {
    std::string out;
    // The cast keeps the two's-complement bits, so -1 is written as 0xFF 0xFF.
    for (std::int16_t x : s) out += Le(static_cast<std::uint16_t>(x), 2);
    return out;
}

// A RIFF file of the chunks, each padded to an even length as the format has it.
std::string Riff(const std::vector<Chunk>& chunks, const std::string& form = "WAVE") {
    std::string body = form;
    for (const Chunk& c : chunks) {
        body += c.id + Le(static_cast<std::uint32_t>(c.body.size()), 4) + c.body;
        if (c.body.size() % 2) body += '\0';
    }
    // The size counts the form tag and every chunk, but not the eight bytes of "RIFF" and the size
    // itself.
    return "RIFF" + Le(static_cast<std::uint32_t>(body.size()), 4) + body;
}

// Decoding always asks for kRate, so a file at 48000 falls among the cases that give no sound.
Clip Decode(const std::string& file) { return DecodeWav(file.data(), file.size(), kRate); }

const std::vector<std::int16_t> kSome = {0, 1, -1, 32767, -32768, 1234, -4321};

}  // namespace

TEST(Wav, TheGeneratorsLayoutGivesItsSamplesUnchanged) {
    EXPECT_EQ(Decode(Riff({{"fmt ", Fmt(1, 1, kRate, 16)}, {"data", Samples(kSome)}})), Clip(kSome));
}

TEST(Wav, ChunksItDoesNotKnowAreSteppedOverWithTheirPadding) {
    // An odd-length chunk before the samples is followed by a pad byte.
    const std::string file =
        Riff({{"fmt ", Fmt(1, 1, kRate, 16)}, {"LIST", "odd"}, {"fact", "1234"}, {"data", Samples(kSome)}});
    EXPECT_EQ(Decode(file), Clip(kSome));
}

TEST(Wav, WhatItCannotPlayAsItIsGivesNoSound) {
    const std::string data = Samples(kSome);
    const std::string good = Riff({{"fmt ", Fmt(1, 1, kRate, 16)}, {"data", data}});
    // In the last case, the first 36 bytes are the 12-byte header and the 24-byte format chunk. A
    // data chunk follows that claims far more bytes than remain.
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"nothing", ""},
        {"the header only", good.substr(0, 12)},
        {"not RIFF", "RIFX" + good.substr(4)},
        {"not WAVE", Riff({{"fmt ", Fmt(1, 1, kRate, 16)}, {"data", data}}, "AVI ")},
        {"stereo", Riff({{"fmt ", Fmt(1, 2, kRate, 16)}, {"data", data}})},
        {"8-bit", Riff({{"fmt ", Fmt(1, 1, kRate, 8)}, {"data", data}})},
        {"float", Riff({{"fmt ", Fmt(3, 1, kRate, 32)}, {"data", data + data}})},
        {"another rate", Riff({{"fmt ", Fmt(1, 1, 48000, 16)}, {"data", data}})},
        {"samples before the format", Riff({{"data", data}, {"fmt ", Fmt(1, 1, kRate, 16)}})},
        {"no format", Riff({{"data", data}})},
        {"a format too short", Riff({{"fmt ", Fmt(1, 1, kRate, 16).substr(0, 12)}, {"data", data}})},
        {"no samples chunk", Riff({{"fmt ", Fmt(1, 1, kRate, 16)}})},
        {"samples cut short", good.substr(0, good.size() - 3)},
        {"a chunk longer than the file", good.substr(0, 36) + "data" + Le(0xFFFFFFF0u, 4) + data},
    };
    for (const auto& c : cases) EXPECT_TRUE(Decode(c.file).empty()) << c.what;
}

// Seven samples take 14 bytes, and the extra byte makes 15. Riff pads that to 16, and the decoder
// must drop the lone byte.
TEST(Wav, AnOddByteAtTheEndOfTheSamplesIsNoSample) {
    std::string data = Samples(kSome) + "x";
    EXPECT_EQ(Decode(Riff({{"fmt ", Fmt(1, 1, kRate, 16)}, {"data", data}})), Clip(kSome));
}
