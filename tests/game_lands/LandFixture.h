#pragma once
// The shipped lands, read the way the game reads them, and an engine that can build their maps
// (the component types of the terrain templates registered).

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/nav/NavComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/core/GM.h"
#include "game/core/GMStorage.h"
#include "game/core/PathData.h"
#include "game/world/MapCellColor.h"
#include "game/world/MapCityData.h"
#include "tests/support/EngineFixture.h"

namespace game::lands_test {

inline constexpr int kLands = 10;
inline constexpr int kGridCount = 20;
// Every placement of a level: the player, up to 12 normal and 4 elite teams, the boss, and what
// the in-level events take (a dozen cells at most).
inline constexpr std::size_t kCellsALevelNeeds = 1 + 12 + 4 + 1 + 12;

struct LandData {
  MapData record;
  std::vector<MapGridData> grid;
  std::vector<MapCityData> cities;

  const MapGridData& At(int c, int r) const { return grid[static_cast<std::size_t>(r * kGridCount + c)]; }
  bool Inside(int c, int r) const { return c >= 0 && r >= 0 && c < kGridCount && r < kGridCount; }
  bool WallAt(int c, int r) const { return !Inside(c, r) || IsWallCell(At(c, r)); }
};

inline LandData ReadLand(int land) {
  LandData data;
  const auto index = static_cast<std::size_t>(land);
  data.record = GMStorage::ResourcesJsonToObj<MapData>(PathData::mapDatas[index]);
  data.grid = GMStorage::ResourcesJsonToObj<std::vector<MapGridData>>(PathData::MapGridData[index]);
  for (const std::string& path : PathData::mapCityDataDoubleArr[index]) {
    data.cities.push_back(GMStorage::ResourcesJsonToObj<MapCityData>(path));
  }
  return data;
}

inline std::pair<int, int> CellOf(const glm::vec2& pos) {
  return {static_cast<int>(pos.x), static_cast<int>(pos.y)};
}

class LandEngineFixture : public qf::test::EngineFixture {
 protected:
  LandEngineFixture() {
    qf::ComponentRegistry& registry = qf::ComponentRegistry::Instance();
    qf::RegisterPhysicsComponents(registry);
    qf::RegisterNavComponents(registry);
    qf::RegisterRenderComponents(registry);
  }
  GM& gm() { return *GM::Instance(); }
};

}  // namespace game::lands_test
