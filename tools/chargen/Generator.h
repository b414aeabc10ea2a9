#pragma once
// qf_chargen's work: the characters of a level under a data folder, from the tables in this folder:
//   Prefab/Character/Enemy1..6, Boss1..7, the bystanders and the Dog   object templates
//   Prefab/Gold                                                        the coin pick-up
//   Animation/Bandit/, Animation/Boss/                                 enemy controllers and clips
//   Animation/Bystander/, Animation/Dog/                               the bystanders' and the dog's
//   BehaviorTree/Bandit/, BehaviorTree/Boss/, BehaviorTree/Bystander/  behaviour trees
// The enemies' controllers also play the sparring enemy's clips (Animation/Enemy1/), which are
// hand-made and not written here. The output depends on nothing but these tables: two runs write
// the same bytes.

#include <filesystem>
#include <string>
#include <vector>

namespace qf::chargen {

struct GeneratedFiles {
  std::vector<std::string> files;  // paths relative to the data folder, in the order written
};

// The folders whose contents the generator owns (the script empties them before a run).
const std::vector<std::string>& OwnedFolders();

// Throws std::runtime_error when a file cannot be written.
GeneratedFiles GenerateCharacters(const std::filesystem::path& dataFolder);

}  // namespace qf::chargen
