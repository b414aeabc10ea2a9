#pragma once
// Frames read back from the GPU, and writing them to image files.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace qf {

// RGBA pixels read back from a frame, first row at the top.
struct FramePixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4
};

// Fills count rows of RGBA pixels from row first on (rows counted from the top), row after row
// into out; false when the pixels cannot be had.
using PngRowSource = std::function<bool(int first, int count, std::uint8_t* out)>;

// Writes an RGBA PNG whose rows come from source a strip at a time, compressed as they come, so
// that no copy of the whole picture is held; false with a logged error on failure.
bool WritePng(int width, int height, const PngRowSource& source, const std::filesystem::path& file);
// Writes the pixels as PNG; false with a logged error on failure.
bool WritePng(const FramePixels& image, const std::filesystem::path& file);

}  // namespace qf
