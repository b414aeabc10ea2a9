#pragma once
// The read-only resource store: files under data/ (or $QINGFENG_RESOURCES), loaded by path
// without extension ("Json/PropConfig", "Prefab/UI/FightPanel"). A missing resource loads as
// nothing; a JSON resource that does not parse is a packaging fault and throws ResourceError.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace qf {

class ResourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ImageData {
  int width = 0;
  int height = 0;
  int channels = 4;  // always RGBA after loading
  std::vector<std::uint8_t> pixels;
};

class ResourceStore {
 public:
  static ResourceStore& Instance();

  void SetRoot(const std::filesystem::path& root);
  const std::filesystem::path& root() const { return root_; }

  // The file for a resource path, trying each extension in turn ("" means the path as given).
  std::optional<std::filesystem::path> Resolve(std::string_view path,
                                               std::initializer_list<std::string_view> extensions) const;
  std::optional<std::string> LoadText(std::string_view path) const;
  std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path,
                                                     std::initializer_list<std::string_view> extensions) const;
  // Parsed JSON; throws ResourceError naming the resource and the parse position when it does not parse.
  std::optional<nlohmann::json> LoadJson(std::string_view path) const;
  // Cached JSON for templates and other assets read many times; null when missing.
  std::shared_ptr<const nlohmann::json> LoadJsonCached(std::string_view path);
  std::optional<ImageData> LoadImage(std::string_view path) const;
  // Decodes an image resource and hands its RGBA pixels (first row at the top) to use, without a
  // copy of them; false (with the error logged) when it is missing or cannot be decoded.
  bool DecodeImage(std::string_view path,
                   const std::function<void(int width, int height, const std::uint8_t* rgba)>& use) const;
  // The width and height of an image resource, read from its header alone (nothing is decoded);
  // none when it is missing or not a picture.
  std::optional<std::pair<int, int>> ImageSize(std::string_view path) const;
  bool Exists(std::string_view path) const;
  void ClearCache() { cache_.clear(); }

 private:
  ResourceStore();
  std::filesystem::path root_;
  std::unordered_map<std::string, std::shared_ptr<const nlohmann::json>> cache_;
};

}  // namespace qf
