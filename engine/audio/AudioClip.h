#pragma once
// A sound held in memory as interleaved stereo float samples at the mixer's rate, decoded from
// a WAV file (any format SDL reads: PCM 8/16/32-bit, float, IMA/MS ADPCM, mono or stereo).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

struct AudioClip {
  std::string name;
  int sampleRate = 48000;
  std::vector<float> samples;  // left, right, left, right, ...

  size_t frameCount() const { return samples.size() / 2; }
  float length() const {
    return sampleRate > 0 ? static_cast<float>(frameCount()) / static_cast<float>(sampleRate) : 0.0f;
  }

  // Decodes a WAV file and converts it to stereo float at sampleRate; null (error logged) when it is not a WAV.
  static std::shared_ptr<AudioClip> FromWav(const std::vector<std::uint8_t>& bytes, std::string name, int sampleRate);
};

}  // namespace qf
