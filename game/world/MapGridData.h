#pragma once
// One cell of a land's 20 x 20 grid: its column and row, and its colour code (red, green, blue,
// alpha in x, y, z, w). A grid file is a JSON array of 400 of these.

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

namespace game {

struct MapGridData {
  glm::vec2 pos{0.0f, 0.0f};                // column (x) and row (y), whole numbers 0 to 19
  glm::vec4 color{0.0f, 0.0f, 0.0f, 0.0f};  // the cell's colour code

  bool operator==(const MapGridData&) const = default;
};

void to_json(nlohmann::json& j, const MapGridData& cell);
void from_json(const nlohmann::json& j, MapGridData& cell);

}  // namespace game
