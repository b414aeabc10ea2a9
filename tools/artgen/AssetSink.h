#pragma once
// Where generated files go: a data folder, addressed by the resource paths the game loads
// ("Texture/UI/InkButton" + ".png"). Remembers what it wrote for the run's summary.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qf::artgen {

class AssetSink {
 public:
  explicit AssetSink(std::filesystem::path root) : root_(std::move(root)) {}

  // Writes the bytes to root/relativePath, creating folders. Throws std::runtime_error on failure.
  void Write(const std::string& relativePath, const std::vector<std::uint8_t>& bytes);

  const std::vector<std::string>& written() const { return written_; }
  std::uintmax_t totalBytes() const { return totalBytes_; }

 private:
  std::filesystem::path root_;
  std::vector<std::string> written_;
  std::uintmax_t totalBytes_ = 0;
};

}  // namespace qf::artgen
