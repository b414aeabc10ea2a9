/*
 * Turns an event kind into text. The table is indexed by the enumeration's value, so its order
 * must follow the enumeration: value 8 gives "SaveDog".
 */
#include "game/world/GameEventKind.h"

#include <array>

namespace game {

std::string GameEventKindName(GameEventKind kind) {
  static constexpr std::array<const char*, kGameEventKindCount> kNames = {
      "none",           "SaleGoods",    "MoreLiquor",         "BestBook",       "SaveDoctor",
      "FightOvermatch", "SaveMerchant", "ChasePlayer",        "SaveDog",        "ShanZeiElite",
      "SaveGirlEvent",  "GetProp",      "SaveCharacterEvent", "protectVillage", "DespoiTtreasury"};
  const int value = static_cast<int>(kind);
  // Tested before the lookup, so 15 gives "GameEventKind(15)" instead of a read past the table.
  if (value < 0 || value >= kGameEventKindCount) return "GameEventKind(" + std::to_string(value) + ")";
  return kNames[static_cast<size_t>(value)];
}

}  // namespace game
