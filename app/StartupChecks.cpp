/*
 * Picks the resources the chosen mode needs first and tries them in turn, ending at the first
 * fault with a FatalError.
 */
#include "app/StartupChecks.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/FrameGuard.h"
#include "app/TestScene.h"
#include "engine/resources/ResourceStore.h"
#include "game/core/PathData.h"

namespace app {

namespace {

std::vector<std::string> FirstTemplates(const AppOptions& options) {
  if (options.gallery || options.demo) return {};
  if (options.testScene) return {game::PathData::PlayerPath, kSparringEnemyPath};
  // The map editor starts from open ground when the land has no grid yet.
  if (options.mapEditor >= 0) return {};
  if (options.landView >= 0) {
    // Land 3 needs entry 3 of MapGridData and the two terrain paths ending in "3"; the number has
    // to be a valid index there.
    const auto land = static_cast<std::size_t>(options.landView);
    const std::string number = std::to_string(options.landView);
    return {game::PathData::MapGridData[land], game::PathData::TerrainPathPrefix + number,
            game::PathData::TerrainMapPathPrefix + number};
  }
  return {game::PathData::StartWindowPath, game::PathData::MessageWindowPath};
}

}  // namespace

void CheckResources(const AppOptions& options) {
  qf::ResourceStore& store = qf::ResourceStore::Instance();
  const std::filesystem::path& root = store.root();
  std::error_code ec;
  // The error-code overload gives false instead of throwing when the path cannot be examined, so
  // that case ends with this message too.
  if (!std::filesystem::is_directory(root, ec))
    throw FatalError("the resource folder " + root.string() + " does not exist or is not a folder");
  for (const std::string& path : FirstTemplates(options)) {
    try {
      // A false result is reported as missing; a ResourceError brings its own text, which is
      // passed on unchanged.
      if (!store.LoadJsonCached(path)) throw FatalError("resource '" + path + "' is missing from " + root.string());
    } catch (const qf::ResourceError& e) {
      throw FatalError(e.what());
    }
  }
}

}  // namespace app
