/*
 * Chooses the folder for saves and settings on first use and remembers it: DataFolder() fills the
 * empty Current() from the override, else from the environment, and later calls return the stored
 * path.
 */
#include "engine/resources/DataFolder.h"

#include <cstdlib>
#include <optional>
#include <system_error>

namespace qf {

namespace {
std::optional<std::filesystem::path>& Override() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}
std::filesystem::path& Current() {
  static std::filesystem::path folder;
  return folder;
}
}  // namespace

std::filesystem::path DefaultDataFolder() {
  if (const char* dir = std::getenv("QINGFENG_DATA_DIR"); dir && *dir) return dir;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "qingfeng";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "qingfeng";
  return std::filesystem::current_path() / "qingfeng-data";
}

const std::filesystem::path& DataFolder() {
  std::filesystem::path& current = Current();
  if (current.empty()) {
    current = Override() ? *Override() : DefaultDataFolder();
    // With an error code, a folder that cannot be created does not throw; the path is returned
    // either way.
    std::error_code ec;
    std::filesystem::create_directories(current, ec);
  }
  return current;
}

void SetDataFolder(const std::filesystem::path& folder) {
  Override() = folder;
  // Emptying the stored path makes the next DataFolder() call pick up and create the new folder.
  Current().clear();
}

}  // namespace qf
