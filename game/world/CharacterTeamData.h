#pragma once
// One team of a level: where it stands, how many members still live and whether a named character
// or boss leads it. Copies are independent records.

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

namespace game {

struct CharacterTeamData {
  int teamID = 0;                   // index of this team in its list
  int captainID = 0;                // always 0: the first member leads
  int enemyCount = 0;               // members still alive
  glm::vec2 grid0{0.0f, 0.0f};      // the cell (column, row) where the team stands
  bool captainIsCharacter = false;  // led by a named character or boss rather than a captain

  bool operator==(const CharacterTeamData&) const = default;
};

void to_json(nlohmann::json& j, const CharacterTeamData& team);
void from_json(const nlohmann::json& j, CharacterTeamData& team);

}  // namespace game
