/*
 * Turns an event value into its text by using the value as an index into a table of names, with
 * the bare number as the fallback for values outside the table.
 */
#include "game/core/EventName.h"

#include <array>
#include <string>

namespace game {

namespace {
// The position is the event's number, so the order must follow the enumeration: index 9 is
// "killed", 24 is "dropTreasures". A name left out would shift the later ones and leave an empty
// text at the end without a compile error.
constexpr std::array<std::string_view, kEventNameCount> kNames = {
    "kill",
    "dodge",
    "block",
    "resurgence",
    "dead",
    "recoverHP",
    "hurt",
    "jump",
    "win",
    "killed",
    "discoveredPlayer",
    "colliderCharacter",
    "characterCutAnimatorState",
    "AICutAnimatorState",
    "enemyTeamDead",
    "eventCharacterTeamDead",
    "HPChange",
    "balanceChange",
    "CharacterAttackIncrease",
    "CharacteMixHPIncrease",
    "CharacterDefenseIncrease",
    "RewardOrder",
    "createLevelCharacterIData",
    "LoadGameFinish",
    "dropTreasures",
    "getContribution",
    "dialogFinish",
    "ChangeWeapon",
    "MiniMapInitFinish",
    "InitInnShopItem",
    "ShopItemRefreshFinish",
    "ChangeSkillPoints",
    "ChangePlayerAnimation",
    "SuccessfulExecute",
    "ReleaseInitiativeSkill",
    "OverAnimationWindow",
    "CreateMap",
    "SINGLEATTACK01_0",
    "SINGLEATTACK05_0",
    "SINGLEATTACK06",
    "COMBOATTACK03",
    "CHARGE",
    "Attck1BtnDown",
    "CurrentAnimationStart",
    "EffectiveStart",
    "EffectiveEnd",
    "OpenAttackSite",
    "CloseAttackSite",
    "SpasticityEnd",
};
}  // namespace

// A known name stays valid for the whole run. The text of an unknown value lives in a buffer that
// the next unknown value on the same thread overwrites, so copy it to keep it.
std::string_view EventNameText(EventName name) {
  const auto index = static_cast<int>(name);
  if (index >= 0 && static_cast<std::size_t>(index) < kNames.size()) return kNames[static_cast<std::size_t>(index)];
  // Numbers outside the vocabulary never come from game code; keep them printable all the same.
  static thread_local std::string number;
  number = std::to_string(index);
  return number;
}

}  // namespace game
