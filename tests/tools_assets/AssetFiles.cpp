/*
 * Finds the data folder and reads its files as raw bytes, RGBA pictures or lists of sprite names.
 * LoadPicture decodes what ReadFileBytes returns, while CatalogueSprites opens its file itself and
 * so can tell a missing catalogue from one without sprites.
 */
#include "tests/tools_assets/AssetFiles.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include <stb_image.h>
#include <nlohmann/json.hpp>

namespace qf::test {

std::filesystem::path SourceDataFolder() {
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("QINGFENG_RESOURCES"); env && *env) return env;
  return QF_SOURCE_DATA_DIR;
}

// A missing file gives an empty vector, just as an empty file does; LoadPicture relies on this.
std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::optional<Picture> LoadPicture(const std::filesystem::path& file) {
  const auto bytes = ReadFileBytes(file);
  if (bytes.empty()) return std::nullopt;
  Picture picture;
  int channels = 0;
  // The final 4 forces RGBA whatever the file holds, so a 2 by 3 picture gives 24 bytes.
  unsigned char* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &picture.width,
                                              &picture.height, &channels, 4);
  if (!data) return std::nullopt;
  picture.rgba.assign(data, data + static_cast<std::size_t>(picture.width * picture.height * 4));
  stbi_image_free(data);
  return picture;
}

std::optional<std::vector<std::string>> CatalogueSprites(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  const auto json = nlohmann::json::parse(in);
  std::vector<std::string> sprites;
  for (const auto& entry : json)
    if (entry.contains("sprite")) sprites.push_back(entry["sprite"].get<std::string>());
  return sprites;
}

}  // namespace qf::test
