#pragma once
// The kinds of in-level event; `none` marks ordinary characters. Stored as its integer value.

#include <string>

namespace game {

enum class GameEventKind {
  none = 0,
  SaleGoods = 1,
  MoreLiquor = 2,
  BestBook = 3,
  SaveDoctor = 4,
  FightOvermatch = 5,
  SaveMerchant = 6,
  ChasePlayer = 7,
  SaveDog = 8,
  ShanZeiElite = 9,
  SaveGirlEvent = 10,
  GetProp = 11,
  SaveCharacterEvent = 12,
  protectVillage = 13,
  DespoiTtreasury = 14,
};

inline constexpr int kGameEventKindCount = 15;

// The member name as written above ("SaveDog"), used in log lines; a value outside the
// enumeration gives "GameEventKind(" + its number + ")".
std::string GameEventKindName(GameEventKind kind);

}  // namespace game
