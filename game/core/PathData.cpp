/*
 * Turns a save-file name into a path under the data folder.
 */
#include "game/core/PathData.h"

#include "engine/resources/DataFolder.h"

namespace game {

std::filesystem::path PathData::SaveFile(std::string_view saveFilePath) {
  // Joining a rooted path would discard the folder on the left, so "/bag.json" must become
  // "bag.json" first.
  while (!saveFilePath.empty() && (saveFilePath.front() == '/' || saveFilePath.front() == '\\')) {
    saveFilePath.remove_prefix(1);
  }
  return qf::DataFolder() / std::filesystem::path(std::string(saveFilePath));
}

}  // namespace game
