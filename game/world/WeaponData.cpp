/*
 * Maps the six integers of a weapon record to and from a JSON object. Keys are case-sensitive, and
 * "ID" is in capitals here, unlike the "id" of the land and catalogue records. Writer and reader
 * repeat the names by hand, so a new field has to be added to both to survive a save and a load.
 */
#include "game/world/WeaponData.h"

#include <nlohmann/json.hpp>

#include "game/world/JsonRecord.h"

namespace game {

void to_json(nlohmann::json& j, const WeaponData& weapon) {
  j = nlohmann::json{{"ID", weapon.ID},
                     {"power", weapon.power},
                     {"attributeID1", weapon.attributeID1},
                     {"attributeID2", weapon.attributeID2},
                     {"attributeValue1", weapon.attributeValue1},
                     {"attributeValue2", weapon.attributeValue2}};
}

void from_json(const nlohmann::json& j, WeaponData& weapon) {
  json_record::RequireObject(j, "WeaponData");
  json_record::ReadMember(j, "ID", weapon.ID);
  json_record::ReadMember(j, "power", weapon.power);
  json_record::ReadMember(j, "attributeID1", weapon.attributeID1);
  json_record::ReadMember(j, "attributeID2", weapon.attributeID2);
  json_record::ReadMember(j, "attributeValue1", weapon.attributeValue1);
  json_record::ReadMember(j, "attributeValue2", weapon.attributeValue2);
}

}  // namespace game
