/*
 * Merges the character files and the animation clips into one map keyed by path, then writes each
 * entry as a .json file under the data folder and returns the relative paths in the map's sorted
 * order.
 */
#include "tools/chargen/Generator.h"

#include <fstream>
#include <map>
#include <stdexcept>

#include "tools/chargen/Clips.h"
#include "tools/chargen/Templates.h"

namespace qf::chargen {

const std::vector<std::string>& OwnedFolders() {
  static const std::vector<std::string> folders = {
      "Animation/Bandit",    "Animation/Boss",    "Animation/Bystander",   "Animation/Dog",
      "BehaviorTree/Bandit", "BehaviorTree/Boss", "BehaviorTree/Bystander"};
  return folders;
}

GeneratedFiles GenerateCharacters(const std::filesystem::path& dataFolder) {
  std::map<std::string, Json> files = CharacterFiles();
  // emplace keeps an entry that is already there, so a clip with the same path as a character file
  // would be dropped.
  for (auto& [path, clip] : AllClips()) files.emplace(path, std::move(clip));
  GeneratedFiles written;
  for (const auto& [path, json] : files) {
    const std::string relative = path + ".json";
    const std::filesystem::path file = dataFolder / relative;
    std::filesystem::create_directories(file.parent_path());
    // Binary mode keeps newlines untranslated on Windows too.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + file.string());
    out << json.dump(1) << "\n";
    if (!out) throw std::runtime_error("cannot write " + file.string());
    written.files.push_back(relative);
  }
  return written;
}

}  // namespace qf::chargen
