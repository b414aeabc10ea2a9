#pragma once
// The settings save file ("/SettingData.json"): the master volume, 0 to 1 (a value outside fails
// the read).

#include <nlohmann/json_fwd.hpp>

namespace game {

struct SettingData {
  float audioVolume = 1.0f;

  bool operator==(const SettingData&) const = default;
};

void to_json(nlohmann::json& j, const SettingData& setting);
void from_json(const nlohmann::json& j, SettingData& setting);

}  // namespace game
