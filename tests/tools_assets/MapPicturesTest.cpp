// The minimap's grid pictures and the campaign map's plates show each land as the game reads it:
// read cell by cell against the shipped grid, walls are dark, city floors grey, open ground light,
// and water (from the land's layout) blue, in the cell where the grid has it.

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/world/MapCellColor.h"
#include "game/world/MapGridData.h"
#include "tests/tools_assets/AssetFiles.h"
#include "tools/landgen/LandLayout.h"

namespace qf::test {
namespace {

constexpr int kCells = 20;

struct Tone {
  float r = 0, g = 0, b = 0;
  float luminance() const { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }
  bool blue() const { return b - std::max(r, g) > 0.08f; }
  bool grey() const { return std::max({r, g, b}) - std::min({r, g, b}) < 0.08f; }
};

// The mean colour of the middle half of a cell of the grid drawn in the square (x0, y0, side).
Tone CellTone(const Picture& picture, float x0, float y0, float side, int column, int row) {
  const float cell = side / kCells;
  const int left = static_cast<int>(x0 + (static_cast<float>(column) + 0.25f) * cell);
  const int right = static_cast<int>(x0 + (static_cast<float>(column) + 0.75f) * cell);
  const int top = static_cast<int>(y0 + (static_cast<float>(row) + 0.25f) * cell);
  const int bottom = static_cast<int>(y0 + (static_cast<float>(row) + 0.75f) * cell);
  Tone sum;
  int n = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x, ++n) {
      const std::uint8_t* p = picture.At(x, y);
      sum.r += p[0] / 255.0f, sum.g += p[1] / 255.0f, sum.b += p[2] / 255.0f;
    }
  return {sum.r / n, sum.g / n, sum.b / n};
}

std::vector<game::MapGridData> ShippedGrid(int land) {
  std::ifstream in(SourceDataFolder() / "Json/Map/MapGridData" / ("MapGridData" + std::to_string(land) + ".json"));
  return nlohmann::json::parse(in).get<std::vector<game::MapGridData>>();
}

std::vector<landgen::Land> Layouts() {
  std::ifstream in(QF_LAYOUTS_FILE, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return landgen::ReadLands(text.str());
}

// Every cell of the grid drawn in the square reads as what the shipped grid says it is; returns
// the cells that do not, as "column_row what".
std::vector<std::string> CellsThatDoNotMatch(const Picture& picture, float x0, float y0, float side,
                                             const std::vector<game::MapGridData>& grid, const landgen::Land& layout) {
  std::vector<std::string> wrong;
  for (const game::MapGridData& cell : grid) {
    const int column = static_cast<int>(cell.pos.x), row = static_cast<int>(cell.pos.y);
    const Tone tone = CellTone(picture, x0, y0, side, column, row);
    const std::string at = std::to_string(column) + "_" + std::to_string(row);
    const bool water = layout.At(column, row) == '~';
    if (tone.blue() != water) wrong.push_back(at + (water ? " water not blue" : " blue but no water"));
    if (game::IsWallCell(cell)) {
      if (!water && tone.luminance() >= 0.42f) wrong.push_back(at + " wall not dark");
    } else if (game::ExactColorMatch(cell.color, game::cell_color::kCityInterior)) {
      if (!tone.grey() || tone.luminance() < 0.45f || tone.luminance() > 0.85f)
        wrong.push_back(at + " city floor not grey");
    } else if (game::ExactColorMatch(cell.color, game::cell_color::kOpen)) {
      if (tone.luminance() <= 0.6f) wrong.push_back(at + " open ground not light");
    } else if (tone.luminance() <= 0.5f) {
      wrong.push_back(at + " walkable cell not light");
    }
  }
  return wrong;
}

class LandPictures : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    grid = ShippedGrid(GetParam());
    ASSERT_EQ(grid.size(), static_cast<size_t>(kCells * kCells));
    for (landgen::Land& land : Layouts())
      if (land.id == GetParam()) layout = land;
    ASSERT_EQ(layout.id, GetParam());
  }
  std::vector<game::MapGridData> grid;
  landgen::Land layout;
};

TEST_P(LandPictures, TheMinimapPictureIsTheGridCellForCell) {
  const auto picture =
      LoadPicture(SourceDataFolder() / "Texture/Map" / ("Map" + std::to_string(GetParam()) + "GridSprite.png"));
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->width, picture->height);
  ASSERT_GE(picture->width, 200);
  const auto side = static_cast<float>(picture->width);
  EXPECT_EQ(CellsThatDoNotMatch(*picture, 0, 0, side, grid, layout), std::vector<std::string>{});
}

// The plate holds the grid in its middle, a square of 0.65 of its height.
TEST_P(LandPictures, ThePlateHoldsTheGridInItsMiddle) {
  const auto picture =
      LoadPicture(SourceDataFolder() / "Texture/Map" / ("Map" + std::to_string(GetParam()) + "Plate.png"));
  ASSERT_TRUE(picture);
  const float side = std::floor(static_cast<float>(picture->height) * 0.65f);
  const float x0 = std::floor(static_cast<float>(picture->width) * 0.5f - side * 0.5f);
  const float y0 = std::floor(static_cast<float>(picture->height) * 0.5f - side * 0.5f);
  EXPECT_EQ(CellsThatDoNotMatch(*picture, x0, y0, side, grid, layout), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Lands, LandPictures, ::testing::Range(0, 10),
                         [](const auto& info) { return "Land" + std::to_string(info.param); });

// The marker is a white shape in an ink ring (the HUD tints the white), pointing up, clear round it.
TEST(MiniMapPictures, TheMarkerIsWhiteInsideAnInkRingAndPointsUp) {
  const auto marker = LoadPicture(SourceDataFolder() / "Texture/UI/MiniMapMarker.png");
  ASSERT_TRUE(marker);
  const int n = marker->width;
  const std::uint8_t* middle = marker->At(n / 2, n * 5 / 8);
  EXPECT_GT(std::min({middle[0], middle[1], middle[2]}), 240);
  EXPECT_EQ(marker->At(0, 0)[3], 0);
  EXPECT_EQ(marker->At(n / 2, n - 1)[3], 0);
  // The tip: something drawn near the top in the middle, nothing in the top corners.
  EXPECT_GT(marker->At(n / 2, n / 8)[3], 0);
  EXPECT_EQ(marker->At(n / 8, n / 8)[3], 0);
  EXPECT_EQ(marker->At(n * 7 / 8, n / 8)[3], 0);
}

}  // namespace
}  // namespace qf::test
