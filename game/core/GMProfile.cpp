// The player profile of the running game and the bus handlers that change it.

#include "engine/core/Log.h"
#include "game/core/GM.h"
#include "game/core/LevelAwards.h"
#include "game/core/PathData.h"

namespace game {

// Creates the profile on first use and afterwards returns the same shared object, so a change made
// through one holder is seen by all. A new profile takes its base values from the resource file,
// then has its progress fields overwritten with the fixed starting state.
std::shared_ptr<CharacterData> GM::GetCharacterData() {
  if (characterDataCache) return characterDataCache;
  auto profile =
      std::make_shared<CharacterData>(ResourcesJsonToObj<CharacterData>(PathData::ChararcterInitialDataPath));
  profile->unlockSkillIDic.clear();
  profile->ownedPropDic.clear();
  profile->bag = {{1, 1000}, {2, 100}, {10, 1}};  // 1000 copper coins, 100 iron, weapon 10
  profile->mapUniformityDic = std::map<int, int>{};
  profile->skillPoints = 1;
  characterDataCache = profile;
  return characterDataCache;
}

void GM::OnKill(Character* character) {
  providers.Require<LevelAwards>().OnKill(*this, character);
}

// The total is kept in the manager, not in the profile.
void GM::OnGetContribution(int value, std::string reason) {
  contribution += value;
  Windows().OpenScrollReportWindow(reason + "获得" + std::to_string(value) + "功绩");
}

void GM::OnPlayerDead() {}

void GM::OnRecoverHP(int value) {
  CharacterData& profile = Profile("OnRecoverHP");
  profile.HP += static_cast<float>(value);
  // Healing stops at the maximum: 90 of 100 plus 30 gives 100.
  if (profile.HP > profile.mixHP) profile.HP = profile.mixHP;
}

void GM::OnCharacterAttackIncrease(int value) {
  Profile("OnCharacterAttackIncrease").attack += value;
}

// Raises the maximum and the current value together, so the missing amount stays the same: 80 of
// 100 plus 20 becomes 100 of 120.
void GM::OnCharacterMixHPIncrease(int value) {
  CharacterData& profile = Profile("OnCharacterMixHPIncrease");
  profile.mixHP += static_cast<float>(value);
  profile.HP += static_cast<float>(value);
}

void GM::OnCharacterDefenseIncrease(int value) {
  Profile("OnCharacterDefenseIncrease").defense += value;
}

void GM::OnChangeSkillPoints(int value) {
  Profile("OnChangeSkillPoints").skillPoints += value;
}

}  // namespace game
