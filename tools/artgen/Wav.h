#pragma once
// 16-bit PCM mono WAV files at 44100 Hz: writing, and reading back for checks.

#include <cstdint>
#include <optional>
#include <vector>

namespace qf::artgen {

constexpr int kSampleRate = 44100;

// Samples in [-1, 1] (clamped) to a complete RIFF/WAVE file.
std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples);

struct WavInfo {
  int format = 0;  // 1 = integer PCM
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  std::vector<std::int16_t> samples;  // only filled for 16-bit PCM
};

// Reads the "fmt " and "data" chunks of a RIFF/WAVE file, skipping any others; nothing when the
// bytes are not such a file.
std::optional<WavInfo> ParseWav(const std::vector<std::uint8_t>& bytes);

}  // namespace qf::artgen
