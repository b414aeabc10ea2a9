/*
 * Stores the volume as a one-member object and reads it back; the range check follows the
 * assignment, so a rejected value may already be in setting.
 */
#include "game/world/SettingData.h"

#include <nlohmann/json.hpp>

#include "game/world/JsonRecord.h"

namespace game {

void to_json(nlohmann::json& j, const SettingData& setting) {
  j = nlohmann::json{{"audioVolume", json_record::FloatForJson(setting.audioVolume)}};
}

void from_json(const nlohmann::json& j, SettingData& setting) {
  json_record::RequireObject(j, "SettingData");
  json_record::ReadMember(j, "audioVolume", setting.audioVolume);
  json_record::RequireWithin(j, "audioVolume", setting.audioVolume, 0.0f, 1.0f);
}

}  // namespace game
