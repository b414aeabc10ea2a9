#pragma once
// Frames read back from the GPU, and writing them to image files.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace qf {

// RGBA pixels read back from a frame, first row at the top.
struct FramePixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4
};

// Writes the pixels as PNG; false with a logged error on failure.
bool WritePng(const FramePixels& image, const std::filesystem::path& file);

}  // namespace qf
