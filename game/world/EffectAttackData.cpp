/*
 * Converts one effect attack to and from a JSON object under the same nine keys. A field added to
 * the struct takes part in comparison by itself, but is saved and loaded only once both functions
 * here name it.
 */
#include "game/world/EffectAttackData.h"

#include <nlohmann/json.hpp>

#include "game/world/JsonRecord.h"

namespace game {

void to_json(nlohmann::json& j, const EffectAttackData& effect) {
  using json_record::FloatForJson;
  // The float fields go through FloatForJson; the integers, the name and the flag are stored
  // directly.
  j = nlohmann::json{{"id", effect.id},
                     {"name", effect.name},
                     {"damage", effect.damage},
                     {"basicPow", FloatForJson(effect.basicPow)},
                     {"powCoefficient", FloatForJson(effect.powCoefficient)},
                     {"hurtRefreshTime", FloatForJson(effect.hurtRefreshTime)},
                     {"speed", FloatForJson(effect.speed)},
                     {"destroyTime", FloatForJson(effect.destroyTime)},
                     {"isDisregardBlock", effect.isDisregardBlock}};
}

void from_json(const nlohmann::json& j, EffectAttackData& effect) {
  // This check comes first because the reads below look members up by key, which needs an object.
  json_record::RequireObject(j, "EffectAttackData");
  json_record::ReadMember(j, "id", effect.id);
  json_record::ReadMember(j, "name", effect.name);
  json_record::ReadMember(j, "damage", effect.damage);
  json_record::ReadMember(j, "basicPow", effect.basicPow);
  json_record::ReadMember(j, "powCoefficient", effect.powCoefficient);
  json_record::ReadMember(j, "hurtRefreshTime", effect.hurtRefreshTime);
  json_record::ReadMember(j, "speed", effect.speed);
  json_record::ReadMember(j, "destroyTime", effect.destroyTime);
  json_record::ReadMember(j, "isDisregardBlock", effect.isDisregardBlock);
}

}  // namespace game
