#pragma once
// One weapon's record (ids 10 to 13): the attack it adds and two stored attribute slots. The
// initial records are resources ("Json/WeaponData/Knife1WeaponInitialData" ..), the records of a
// running game are save files ("/Knife1WeaponData.json" ..). Copying copies all six fields.

#include <nlohmann/json_fwd.hpp>

namespace game {

struct WeaponData {
  int ID = 0;     // weapon id, 10 to 13
  int power = 0;  // attack added to the wielder's sumAttack
  int attributeID1 = 0;
  int attributeID2 = 0;
  int attributeValue1 = 0;
  int attributeValue2 = 0;

  bool operator==(const WeaponData&) const = default;
};

void to_json(nlohmann::json& j, const WeaponData& weapon);
void from_json(const nlohmann::json& j, WeaponData& weapon);

}  // namespace game
