#pragma once
// qf_landgen's work: from the layouts file, the game's files of every land under a data folder:
//   Json/Map/MapData/MapData<id>.json                 the land's record
//   Json/Map/MapGridData/MapGridData<id>.json         its 400 cells, one per line
//   Json/Map/MapCityData/MapCityData<id>_<city>.json  each city
//   Prefab/Terrain/Terrain<id>.json                   the ground
//   Prefab/Terrain/TerrainBuding/TerrainMap<id>.json  what stands on the cells
//   Prefab/Treasury.json                              the treasury building
// The output depends only on the layouts file: two runs write the same bytes.

#include <filesystem>
#include <string>
#include <vector>

namespace qf::landgen {

struct GeneratedFiles {
  std::vector<std::string> files;  // paths relative to the data folder, in the order written
};

// Throws LayoutError for a faulty layout and std::runtime_error when a file cannot be written.
GeneratedFiles GenerateLands(const std::string& layoutsText, const std::filesystem::path& dataFolder);

}  // namespace qf::landgen
