/*
 * Packs float samples into the bytes of a 16-bit mono WAV file and takes such bytes apart again.
 * EncodeWav sizes the buffer first and has Writer fill it front to back, so its calls must follow
 * the layout of the file. ParseWav walks the chunks with TagIs and Get, checking each chunk's
 * length against the buffer before it reads the body.
 */
#include "tools/artgen/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace qf::artgen {

namespace {
// Writes little-endian values at a moving position of a buffer sized up front (growing the vector
// one byte at a time trips a false GCC 12 overflow warning).
struct Writer {
  std::vector<std::uint8_t>& out;
  std::size_t at = 0;
  void Put(std::uint32_t v, int size) {
    for (int i = 0; i < size; ++i) out[at++] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
  }
  void Tag(const char* tag) {
    for (int i = 0; i < 4; ++i) out[at++] = static_cast<std::uint8_t>(tag[i]);
  }
};

// Starts at the highest byte, so the bytes 44 AC give 0xAC44, or 44100. It checks no bounds;
// callers make sure the bytes exist.
std::uint32_t Get(const std::vector<std::uint8_t>& b, std::size_t at, int size) {
  std::uint32_t v = 0;
  for (int i = size - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
  return v;
}
bool TagIs(const std::vector<std::uint8_t>& b, std::size_t at, const char* tag) {
  return at + 4 <= b.size() && std::memcmp(b.data() + at, tag, 4) == 0;
}
}  // namespace

std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> out(44 + dataBytes);
  Writer w{out};
  w.Tag("RIFF");
  // The RIFF size leaves out the tag and the size field itself, 8 of the 44 header bytes.
  w.Put(36 + dataBytes, 4);
  w.Tag("WAVE");
  w.Tag("fmt ");
  w.Put(16, 4);
  w.Put(1, 2);  // PCM
  w.Put(1, 2);  // mono
  w.Put(kSampleRate, 4);
  w.Put(kSampleRate * 2, 4);
  w.Put(2, 2);
  w.Put(16, 2);
  w.Tag("data");
  w.Put(dataBytes, 4);
  for (float s : samples) {
    // Scaling by 32767 keeps both ends in range: 1.0 gives 32767 and -1.0 gives -32767.
    const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    w.Put(static_cast<std::uint16_t>(v), 2);
  }
  return out;
}

std::optional<WavInfo> ParseWav(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() < 12 || !TagIs(bytes, 0, "RIFF") || !TagIs(bytes, 8, "WAVE")) return std::nullopt;
  WavInfo info;
  // A data chunk ahead of the format is passed over, since its samples can't be read yet.
  bool haveFormat = false, haveData = false;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::uint32_t size = Get(bytes, at + 4, 4);
    const std::size_t body = at + 8;
    if (body + size > bytes.size()) return std::nullopt;
    if (TagIs(bytes, at, "fmt ") && size >= 16) {
      info.format = static_cast<int>(Get(bytes, body, 2));
      info.channels = static_cast<int>(Get(bytes, body + 2, 2));
      info.sampleRate = static_cast<int>(Get(bytes, body + 4, 4));
      info.bitsPerSample = static_cast<int>(Get(bytes, body + 14, 2));
      haveFormat = true;
    } else if (TagIs(bytes, at, "data") && haveFormat) {
      // Other formats still count as parsed, with samples left empty.
      if (info.format == 1 && info.bitsPerSample == 16)
        for (std::size_t i = 0; i + 1 < size; i += 2)
          info.samples.push_back(static_cast<std::int16_t>(static_cast<std::uint16_t>(Get(bytes, body + i, 2))));
      haveData = true;
    }
    // A size of 5 moves on by 6.
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  if (!haveFormat || !haveData) return std::nullopt;
  return info;
}

}  // namespace qf::artgen
