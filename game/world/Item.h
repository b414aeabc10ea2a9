#pragma once
// Fixed item ids of the bag and the (unused) ways of getting an item.

namespace game {

// Bag keys: copper coins are item 1, iron item 2 (weapons are 10 to 13, other ids are props).
enum class Item {
  meat = 0,
  money = 1,
  iron = 2,
};

// Declared for completeness of the catalogue vocabulary; no behaviour depends on it.
enum class GetMethod {
  notgGet = 0,
  getInBag = 1,
  getAndOut = 2,
};

// The bag's keys as ints, for dictionary look-ups.
inline constexpr int ItemId(Item item) {
  return static_cast<int>(item);
}

}  // namespace game
