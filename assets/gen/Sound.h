// Synthesised sound effects, written as 16-bit PCM WAV.
#pragma once

#include <QByteArray>
#include <string_view>
#include <vector>

namespace qm::gen {

inline constexpr int kSampleRate = 44100;

// Samples in [-1, 1] for a sound of the game by its file name; empty if unknown.
std::vector<float> synthesise(std::string_view fileName);

// A mono 16-bit PCM RIFF/WAVE file.
QByteArray encodeWav(const std::vector<float>& samples, int sampleRate);

}  // namespace qm::gen
