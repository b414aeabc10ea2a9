#pragma once
// Reading the checked-in data folder and decoding its pictures for the asset tests.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qf::test {

// QINGFENG_RESOURCES when set, else the source tree's data/.
std::filesystem::path SourceDataFolder();

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& file);

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  const std::uint8_t* At(int x, int y) const { return &rgba[static_cast<std::size_t>((y * width + x) * 4)]; }
};

// Decodes a PNG into RGBA; nothing when the file is missing or not an image.
std::optional<Picture> LoadPicture(const std::filesystem::path& file);

// The "sprite" members of a JSON catalogue array; nothing when the file is absent.
std::optional<std::vector<std::string>> CatalogueSprites(const std::filesystem::path& file);

}  // namespace qf::test
