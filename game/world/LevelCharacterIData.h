#pragma once
// One character to create in a level, made by level population and read by level loading.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "game/world/CharacterCamp.h"
#include "game/world/CharacterKind.h"
#include "game/world/GameEventKind.h"

namespace game {

struct LevelCharacterIData {
  int id = 0;        // index of this entry in the level's character list
  std::string name;  // what to instantiate: "Player", "Enemy_" + n, "Boss_" + n, "VillageHead", ...
  int teamID = 0;    // index of its team in the team list of its camp
  CharacterKind characterKind = CharacterKind::normal;
  CharacterCamp characterCamp = CharacterCamp::enemy;
  GameEventKind gameEvent = GameEventKind::none;  // the in-level event it belongs to
  glm::vec3 position{0.0f, 0.0f, 0.0f};           // world position

  bool operator==(const LevelCharacterIData&) const = default;
};

void to_json(nlohmann::json& j, const LevelCharacterIData& character);
void from_json(const nlohmann::json& j, LevelCharacterIData& character);

}  // namespace game
