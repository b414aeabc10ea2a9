#pragma once
// The vocabulary of the event bus. The numbers are fixed: values that nothing broadcasts keep
// theirs so that the used ones keep their numbers too.

#include <cstddef>
#include <string_view>

namespace game {

enum class EventName : int {
  kill = 0,
  dodge = 1,
  block = 2,
  resurgence = 3,
  dead = 4,
  recoverHP = 5,
  hurt = 6,
  jump = 7,
  win = 8,
  killed = 9,
  discoveredPlayer = 10,
  colliderCharacter = 11,
  characterCutAnimatorState = 12,
  AICutAnimatorState = 13,
  enemyTeamDead = 14,
  eventCharacterTeamDead = 15,
  HPChange = 16,
  balanceChange = 17,
  CharacterAttackIncrease = 18,
  CharacteMixHPIncrease = 19,
  CharacterDefenseIncrease = 20,
  RewardOrder = 21,
  createLevelCharacterIData = 22,
  LoadGameFinish = 23,
  dropTreasures = 24,
  getContribution = 25,
  dialogFinish = 26,
  ChangeWeapon = 27,
  MiniMapInitFinish = 28,
  InitInnShopItem = 29,
  ShopItemRefreshFinish = 30,
  ChangeSkillPoints = 31,
  ChangePlayerAnimation = 32,
  SuccessfulExecute = 33,
  ReleaseInitiativeSkill = 34,
  OverAnimationWindow = 35,
  CreateMap = 36,
  SINGLEATTACK01_0 = 37,
  SINGLEATTACK05_0 = 38,
  SINGLEATTACK06 = 39,
  COMBOATTACK03 = 40,
  CHARGE = 41,
  Attck1BtnDown = 42,
  CurrentAnimationStart = 43,
  EffectiveStart = 44,
  EffectiveEnd = 45,
  OpenAttackSite = 46,
  CloseAttackSite = 47,
  SpasticityEnd = 48,
};

inline constexpr std::size_t kEventNameCount = 49;

// The member name as written above ("killed"), used in the bus's log lines and errors. A value
// outside the enumeration gives its number as text.
std::string_view EventNameText(EventName name);

}  // namespace game
