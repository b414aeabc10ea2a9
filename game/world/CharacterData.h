#pragma once
// The player profile: statistics, progress, revive counters and the four dictionaries (owned
// props, unlocked skills, standing in each held land, bag). A new game starts from the resource
// "Json/CharacterInitialData"; a saved game is "/CharacterData.json" plus one file per dictionary.
//
// Reading checks that every number fits its field and that 0 <= HP <= mixHP.
//
// Copies are full value copies. The profile save file is written from CopyWithoutMapUniformity(),
// which leaves `mapUniformityDic` unset (written as null), because the lands are kept in their own
// file "/MapUniformityDic.json".

#include <map>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace game {

struct CharacterData {
  std::string name;
  float mixHP = 0.0f;  // maximum hit points
  float HP = 0.0f;     // current hit points
  int attack = 0;
  int defense = 0;
  int weaponsID = 0;           // current weapon id, 10 to 13
  int winCount = 0;            // levels won
  bool isIndependent = false;  // the player has founded his own state
  int skillPoints = 0;
  int ZhenQiMix = 0;                                                          // maximum inner energy
  int ResurgenceChangeCount = 0;                                              // revivals allowed
  int alreadyResurgenceCount = 0;                                             // revivals used
  std::map<int, int> ownedPropDic;                                            // prop id -> count owned
  std::map<int, bool> unlockSkillIDic;                                        // skill id -> unlocked
  std::optional<std::map<int, int>> mapUniformityDic = std::map<int, int>{};  // land id -> standing
  std::map<int, int> bag;  // item id -> count: 1 copper coins, 2 iron, 10..13 weapons, other props

  // The record the profile save file is written from: every field but `mapUniformityDic`.
  CharacterData CopyWithoutMapUniformity() const;

  bool operator==(const CharacterData&) const = default;
};

void to_json(nlohmann::json& j, const CharacterData& profile);
void from_json(const nlohmann::json& j, CharacterData& profile);

}  // namespace game
