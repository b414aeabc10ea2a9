/*
 * Puts each byte buffer in a file under the root folder, replacing what was there, then adds it to
 * the running tally.
 */
#include "tools/artgen/AssetSink.h"

#include <fstream>
#include <stdexcept>

namespace qf::artgen {

void AssetSink::Write(const std::string& relativePath, const std::vector<std::uint8_t>& bytes) {
  const auto file = root_ / relativePath;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Throwing here leaves the tally below unchanged.
  if (!out) throw std::runtime_error("cannot write " + file.string());
  written_.push_back(relativePath);
  totalBytes_ += bytes.size();
}

}  // namespace qf::artgen
