/*
 * Copies save files from the data folder into memory for a recording, and from memory into a
 * temporary folder for a replay. A map from file name to file text links the two halves.
 * ReplayDataFolder owns its folder for as long as it lives, so whoever uses path() must be done
 * before it goes.
 */
#include "app/ReplaySaveFiles.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "game/core/GMStorage.h"

namespace app {

std::map<std::string, std::string> SnapshotSaveFiles(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  std::error_code error;
  // A folder that cannot be opened yields the end iterator, and so an empty map rather than an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::filesystem::path& path = entry.path();
    if (!entry.is_regular_file(error) || path.extension() != ".json") continue;
    // file_size gives the largest uintmax_t on failure, so a file whose size cannot be read is
    // refused too.
    if (entry.file_size(error) > game::GMStorage::kMaxSaveFileBytes)
      throw std::runtime_error("--record: the save file " + path.string() + " is larger than a save file may be");
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    try {
      // A replay carries the text inside its JSON header, which holds UTF-8 only.
      (void)nlohmann::json(text.str()).dump();
    } catch (const nlohmann::json::exception&) {
      throw std::runtime_error("--record: the save file " + path.string() + " is not UTF-8 text");
    }
    files[path.filename().string()] = text.str();
  }
  return files;
}

ReplayDataFolder::ReplayDataFolder(const std::map<std::string, std::string>& files) {
  std::string pattern = (std::filesystem::temp_directory_path() / "qingfeng-replay-XXXXXX").string();
  // mkdtemp replaces the X's in place, so only after it succeeds does pattern hold the real path.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("--replay: cannot make a data folder in " + pattern);
  path_ = pattern;
  try {
    for (const auto& [name, text] : files) {
      const std::filesystem::path file = path_ / name;
      // The reader lets only plain names through; a name that still leads elsewhere is refused here.
      if (std::filesystem::path(name).filename() != name || file.parent_path() != path_)
        throw std::runtime_error("--replay: \"" + name + "\" is not a plain file name");
      std::ofstream out(file, std::ios::binary | std::ios::trunc);
      out << text;
      if (!out) throw std::runtime_error("--replay: cannot write " + file.string());
    }
  } catch (...) {
    // The destructor does not run for an object whose constructor threw, so the folder is removed
    // here.
    std::error_code error;
    std::filesystem::remove_all(path_, error);
    throw;
  }
}

ReplayDataFolder::~ReplayDataFolder() {
  std::error_code error;
  std::filesystem::remove_all(path_, error);
}

}  // namespace app
