// The pictures the game loads by name must be in the data folder, decodable, and never blank:
// catalogue icons carry their glyph, round buttons are transparent outside their disc.

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/tools_assets/AssetFiles.h"

namespace qf::test {
namespace {

// Used when the item catalogue is absent: the prop classes the game creates by picture name.
const std::vector<std::string> kPropClassNames = {
    "BaiHuDan", "QingLongDan", "XuanWuDan", "ZhuQueDan",  "RewardOrder", "SecretCommission", "BodyArmor",
    "MoXinDan", "ShenSuDan",   "YuXinDan",  "GoldDagger", "DryCake",     "NingQiWan",        "TreasureInformation"};

float Luminance(const std::uint8_t* p) {
  return (0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2]) / 255.0f;
}

// An icon: transparent corners, and in its middle a glyph that stands out from the disc around it
// (the disc's tone is taken from a ring between the glyph and the rim).
void ExpectIcon(const std::filesystem::path& file) {
  const auto picture = LoadPicture(file);
  ASSERT_TRUE(picture) << file;
  ASSERT_GE(picture->width, 128) << file;
  ASSERT_EQ(picture->width, picture->height) << file;
  const int n = picture->width;
  for (auto [x, y] : {std::pair{0, 0}, {n - 1, 0}, {0, n - 1}, {n - 1, n - 1}})
    EXPECT_EQ(picture->At(x, y)[3], 0) << file << " corner " << x << "," << y;
  std::vector<float> ring;
  for (int k = 0; k < 64; ++k) {
    const double a = k * 0.0981747704;  // 64 steps round the circle
    const auto* p =
        picture->At(n / 2 + static_cast<int>(std::cos(a) * n * 0.32), n / 2 + static_cast<int>(std::sin(a) * n * 0.32));
    ring.push_back(Luminance(p));
  }
  std::nth_element(ring.begin(), ring.begin() + 32, ring.end());
  const float disc = ring[32];
  int glyph = 0, background = 0, total = 0;
  for (int y = n * 3 / 10; y < n * 7 / 10; ++y)
    for (int x = n * 3 / 10; x < n * 7 / 10; ++x, ++total) {
      const auto* p = picture->At(x, y);
      if (p[3] < 200) continue;
      const float difference = std::abs(Luminance(p) - disc);
      if (difference > 0.3f)
        ++glyph;
      else if (difference < 0.12f)
        ++background;
    }
  EXPECT_GT(glyph, total * 3 / 100) << file << ": no glyph on the icon";
  EXPECT_GT(background, total / 5) << file << ": no disc behind the glyph";
}

TEST(CataloguePictures, EveryPropAndSkillSpriteHasAnIconWithItsGlyph) {
  const auto data = SourceDataFolder();
  const auto props = CatalogueSprites(data / "Json/PropConfig.json").value_or(kPropClassNames);
  for (const auto& sprite : props) ExpectIcon(data / "Texture/Prop" / (sprite + ".png"));
  for (const auto& sprite : CatalogueSprites(data / "Json/SkillConfig.json").value_or(std::vector<std::string>{}))
    ExpectIcon(data / "Texture/Skill" / (sprite + ".png"));
}

std::vector<std::string> NamedPictures() {
  std::vector<std::string> paths = {"Texture/TestSprite", "Texture/Story/FoundingVillage",
                                    "Texture/Story/UnifiedLands"};
  for (int i = 0; i < 10; ++i) {
    paths.push_back("Texture/Map/Map" + std::to_string(i) + "Plate");
    paths.push_back("Texture/Map/Map" + std::to_string(i) + "GridSprite");
  }
  // Speakers of the stories and events; bandit chiefs and bandits by their template names.
  for (std::string who :
       {"Player", "VillageHead", "Masses", "HuNv", "Passerby", "DogMaster", "Merchant", "Doctor", "Father_Girl"})
    paths.push_back("Texture/CharacterHeadPortrait/" + who + "HeadPortrait");
  for (int i = 1; i <= 7; ++i)
    paths.push_back("Texture/CharacterHeadPortrait/Boss" + std::to_string(i) + "HeadPortrait");
  for (int i = 1; i <= 6; ++i)
    paths.push_back("Texture/CharacterHeadPortrait/Enemy" + std::to_string(i) + "HeadPortrait");
  // The level-selection picture each land's record names, where the records exist.
  for (int i = 0; i < 10; ++i) {
    std::ifstream in(SourceDataFolder() / "Json/Map/MapData" / ("MapData" + std::to_string(i) + ".json"));
    if (!in) continue;
    const auto record = nlohmann::json::parse(in);
    if (record.contains("spriteName")) paths.push_back("Texture/Map/" + record["spriteName"].get<std::string>());
  }
  return paths;
}

TEST(NamedPictures, EachExistsAndIsAPictureNotAFlatFill) {
  for (const auto& path : NamedPictures()) {
    const auto picture = LoadPicture(SourceDataFolder() / (path + ".png"));
    ASSERT_TRUE(picture) << path;
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i + 3 < picture->rgba.size(); i += 4)
      if (picture->rgba[i + 3] > 0)
        colours.insert(
            static_cast<std::uint32_t>(picture->rgba[i] << 16 | picture->rgba[i + 1] << 8 | picture->rgba[i + 2]));
    EXPECT_GT(colours.size(), 64u) << path;
  }
}

TEST(InterfacePictures, RoundControlsAreTransparentOutsideTheirDisc) {
  for (const char* name : {"InkButton", "InkButtonCinnabar", "IconButton", "JoystickBase", "JoystickKnob",
                           "CloseButton", "SliderHandle"}) {
    const auto picture = LoadPicture(SourceDataFolder() / "Texture/UI" / (std::string(name) + ".png"));
    ASSERT_TRUE(picture) << name;
    const int w = picture->width, h = picture->height;
    for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
      EXPECT_EQ(picture->At(x, y)[3], 0) << name << " corner " << x << "," << y;
    EXPECT_GT(picture->At(w / 2, h / 2)[3], 40) << name << " centre";
  }
}

// The focus mark is drawn 9-sliced round a control with 48 px borders: the ring lies inside them
// and the middle stays clear, so the control shows through.
TEST(InterfacePictures, TheFocusRingIsAnOpenFrameWithinItsBorders) {
  const auto picture = LoadPicture(SourceDataFolder() / "Texture/UI/FocusRing.png");
  ASSERT_TRUE(picture);
  const int w = picture->width, h = picture->height;
  EXPECT_EQ(picture->At(w / 2, h / 2)[3], 0);
  for (int y = 48; y < h - 48; ++y)
    for (int x = 48; x < w - 48; ++x) ASSERT_EQ(picture->At(x, y)[3], 0) << x << "," << y;
  for (auto [x, y] : {std::pair{12, h / 2}, {w - 13, h / 2}, {w / 2, 12}, {w / 2, h - 13}})
    EXPECT_GT(picture->At(x, y)[3], 200) << "edge " << x << "," << y;
}

}  // namespace
}  // namespace qf::test
