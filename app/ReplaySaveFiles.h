#pragma once
// The save files a replay carries: read from the data folder when a recording starts, and written
// into a folder of the replay's own when it is played back, so that a replay starts from the same
// saves and never reads or writes the player's.

#include <filesystem>
#include <map>
#include <string>

namespace app {

// The data folder's save files (every regular "*.json" at its top), by name. Throws
// std::runtime_error for one that a replay could not carry (larger than a save file may be, or not
// UTF-8 text).
std::map<std::string, std::string> SnapshotSaveFiles(const std::filesystem::path& folder);

// A new temporary folder holding the files, removed with everything in it when this goes away.
class ReplayDataFolder {
 public:
  // Throws std::runtime_error when the folder or a file cannot be made, or a name is not a plain
  // file name.
  explicit ReplayDataFolder(const std::map<std::string, std::string>& files);
  ~ReplayDataFolder();
  ReplayDataFolder(const ReplayDataFolder&) = delete;
  ReplayDataFolder& operator=(const ReplayDataFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace app
