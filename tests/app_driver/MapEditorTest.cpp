// The map editor in the real binary, played through the driver: painting and saving a land's grid,
// marking and saving a city, the terrain preview, and clicks that hit nothing. It works on a copy
// of the lands' resources, since it saves into the resource folder it runs on.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/driver/DriverClient.h"

namespace qf::test {
namespace {

std::filesystem::path SourceData() {
  if (const char* env = std::getenv("QINGFENG_RESOURCES"); env && *env) return env;
  return QINGFENG_SOURCE_DATA;
}

nlohmann::json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

bool Logged(DriverClient& game, const std::string& text) {
  const nlohmann::json reply = game.Request("log");  // kept: the loop reads into it
  for (const auto& line : reply["lines"])
    if (line["text"].get<std::string>().find(text) != std::string::npos) return true;
  return false;
}

nlohmann::json ImageColour(DriverClient& game, const std::string& square) {
  const nlohmann::json reply = game.Request("inspect Canvas/MapMaker/Grid/" + square);
  for (const auto& component : reply["components"])
    if (component["type"] == "Image") return component["fields"]["color"];
  return nullptr;
}

class MapEditorTest : public ::testing::Test {
 protected:
  MapEditorTest() {
    for (const char* folder : {"Json/Map", "Prefab/Terrain", "Font"}) {
      std::filesystem::create_directories(resources.path() / folder);
      std::filesystem::copy(SourceData() / folder, resources.path() / folder, std::filesystem::copy_options::recursive);
    }
  }
  TempFolder resources;
};

TEST_F(MapEditorTest, PaintsAndSavesTheGridMarksAndSavesACityAndPreviewsTheTerrain) {
  const std::filesystem::path gridFile = resources.path() / "Json/Map/MapGridData/MapGridData3.json";
  const nlohmann::json before = ReadJson(gridFile);
  DriverClient game({"--map-editor", "3", "--resources", resources.path().string()}, /*drawsWithOpenGl=*/true);
  ASSERT_TRUE(game.Request("step frames 2")["ok"].get<bool>());
  EXPECT_EQ(ImageColour(game, "3_2"), nlohmann::json::array({1.0, 1.0, 1.0, 1.0})) << "the land's grid is loaded";

  // Painting: a wall on open ground at column 3, row 2, saved.
  ASSERT_TRUE(game.Request("click MapMaker/Panel/ColourWall")["ok"].get<bool>());
  ASSERT_TRUE(game.Request("click MapMaker/Grid/3_2")["ok"].get<bool>());
  EXPECT_EQ(ImageColour(game, "3_2"), nlohmann::json::array({0.0, 0.0, 0.0, 1.0}));
  ASSERT_TRUE(game.Request("click MapMaker/Panel/SaveBtn")["ok"].get<bool>());
  const nlohmann::json after = ReadJson(gridFile);
  ASSERT_EQ(after.size(), 400u);
  for (std::size_t i = 0; i < 400; ++i) {
    if (i == 2 * 20 + 3) {
      EXPECT_EQ(after[i]["pos"], (nlohmann::json{{"x", 3}, {"y", 2}}));
      EXPECT_EQ(after[i]["color"]["x"], 0.0);
      EXPECT_EQ(after[i]["color"]["w"], 1.0);
    } else {
      EXPECT_EQ(after[i], before[i]) << "cell " << i << " changed";
    }
  }

  // A click on the background hits no square.
  ASSERT_TRUE(game.Request("touch down 0 8 8")["ok"].get<bool>());
  ASSERT_TRUE(game.Request("touch up 0 8 8")["ok"].get<bool>());
  EXPECT_TRUE(Logged(game, "未击中物体"));

  // Cities: the grey (5, 4), the gate (4, 5) and the open (3, 4) marked, (6, 4) marked and unmarked.
  ASSERT_TRUE(game.Request("click MapMaker/Panel/ModeBtn")["ok"].get<bool>());
  for (const char* square : {"5_4", "4_5", "3_4", "6_4"}) {
    ASSERT_TRUE(game.Request(std::string("click MapMaker/Grid/") + square)["ok"].get<bool>());
  }
  EXPECT_FLOAT_EQ(ImageColour(game, "5_4")[3].get<float>(), 0.3f);
  ASSERT_TRUE(game.Request("click MapMaker/Panel/Cities/UnmarkBtn")["ok"].get<bool>());
  ASSERT_TRUE(game.Request("click MapMaker/Grid/6_4")["ok"].get<bool>());
  EXPECT_FLOAT_EQ(ImageColour(game, "6_4")[3].get<float>(), 1.0f);
  ASSERT_TRUE(game.Request("click MapMaker/Panel/Cities/AddBtn")["ok"].get<bool>());
  EXPECT_FLOAT_EQ(ImageColour(game, "5_4")[3].get<float>(), 1.0f) << "an added city's squares are shown as before";
  ASSERT_TRUE(game.Request("click MapMaker/Panel/SaveBtn")["ok"].get<bool>());
  const nlohmann::json city = ReadJson(resources.path() / "Json/Map/MapCityData/MapCityData3_0.json");
  EXPECT_EQ(city["mapID"], 3);
  EXPECT_EQ(city["cityID"], 0);
  EXPECT_EQ(city["grayGrid"], nlohmann::json::parse(R"([{"x":5,"y":4}])"));
  EXPECT_EQ(city["whiteGrid"], nlohmann::json::parse(R"([{"x":3,"y":4}])"));
  EXPECT_EQ(city["gateGrid"],
            nlohmann::json::parse(R"([{"pos":{"x":4,"y":5},"color":{"x":0.5,"y":0.8,"z":0.5,"w":1.0}}])"));

  // Terrain: the map is the game manager's editor view, with the painted wall as a cube.
  ASSERT_TRUE(game.Request("click MapMaker/Panel/ModeBtn")["ok"].get<bool>());
  const nlohmann::json cube = game.Request("inspect Map/3_2");
  ASSERT_TRUE(cube["ok"].get<bool>()) << cube.dump();
  EXPECT_TRUE(game.Request("find Map/TerrainMap3")["ok"].get<bool>());
  EXPECT_FALSE(game.Request("find Map/2_4")["ok"].get<bool>()) << "open ground has no cube";
  EXPECT_FALSE(game.Request("find Canvas/MapMaker/Grid")["activeSelf"].get<bool>()) << "the squares make way";
  const std::filesystem::path shot = game.dataFolder() / "terrain.png";
  ASSERT_TRUE(game.Request("screenshot " + shot.string())["ok"].get<bool>());
  EXPECT_GT(std::filesystem::file_size(shot), 10000u);
  EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
}  // namespace qf::test
