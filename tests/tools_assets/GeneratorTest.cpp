// The generator must give the same bytes on every run (the data folder is checked in and CI may
// regenerate it), and the checked-in files must be what it makes today.

#include <fstream>

#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"
#include "tests/tools_assets/AssetFiles.h"
#include "tools/artgen/ArtContext.h"
#include "tools/artgen/Generator.h"

namespace qf::test {
namespace {

TEST(Generator, TwoRunsWriteTheSameBytesAsEachOtherAndAsTheCheckedInData) {
  TempFolder folders[2];
  artgen::GeneratorReport reports[2];
  for (int i = 0; i < 2; ++i)
    reports[i] = artgen::GenerateAll({folders[i].path(), SourceDataFolder() / "Json", QF_LAYOUTS_FILE, {}});
  // Equal lists let the loop below walk the first run's files alone and still cover both runs.
  ASSERT_EQ(reports[0].files, reports[1].files);
  // With an empty list the loop would compare nothing and the test would pass.
  ASSERT_FALSE(reports[0].files.empty());
  for (const auto& file : reports[0].files) {
    const auto bytes = ReadFileBytes(folders[0].path() / file);
    EXPECT_EQ(bytes, ReadFileBytes(folders[1].path() / file)) << file << " differs between two runs";
    EXPECT_EQ(bytes, ReadFileBytes(SourceDataFolder() / file))
        << file << " is out of date: run scripts/generate-assets";
  }
}

// The catalogue folder exists but is empty, so the icon names cannot come from a catalogue and
// must be supplied by PaintPropIcons itself.
TEST(PropIcons, WithoutACatalogueEveryPropClassGetsAnIcon) {
  TempFolder output, noCatalogue;
  std::vector<std::string> notes;
  artgen::GlyphPainter glyphs(artgen::DefaultFontCandidates({}).front());
  artgen::AssetSink sink(output.path());
  artgen::ArtContext context{glyphs, sink, notes};
  artgen::PaintPropIcons(context, noCatalogue.path());
  // The prop classes the game registers by picture name.
  for (const char* name :
       {"BaiHuDan", "QingLongDan", "XuanWuDan", "ZhuQueDan", "RewardOrder", "SecretCommission", "BodyArmor", "MoXinDan",
        "ShenSuDan", "YuXinDan", "GoldDagger", "DryCake", "NingQiWan", "TreasureInformation"})
    EXPECT_TRUE(LoadPicture(output.path() / "Texture/Prop" / (std::string(name) + ".png"))) << name;
  EXPECT_FALSE(notes.empty()) << "a missing catalogue must be reported";
}

// Three entries take three paths: the first has a name and a sprite and gets its icon, the second
// has no sprite and gives neither file nor note, and the third has an empty name, so its icon is
// written but also reported.
TEST(PropIcons, EntriesWithoutASpriteAreSkippedAndNamesWithoutAGlyphAreReported) {
  TempFolder output, catalogues;
  {
    // The temporary stream closes at the semicolon, so the whole catalogue is on disk before
    // PaintPropIcons reads it.
    std::ofstream(catalogues.path() / "PropConfig.json")
        << R"([{"id":"1","name":"铜钱","sprite":"Coin"},{"id":"2","name":"无图"},{"id":"3","name":"","sprite":"Blank"}])";
  }
  std::vector<std::string> notes;
  artgen::GlyphPainter glyphs(artgen::DefaultFontCandidates({}).front());
  artgen::AssetSink sink(output.path());
  artgen::ArtContext context{glyphs, sink, notes};
  artgen::PaintPropIcons(context, catalogues.path());
  // The comparison includes the order, so files must be written in catalogue order.
  EXPECT_EQ(sink.written(), (std::vector<std::string>{"Texture/Prop/Coin.png", "Texture/Prop/Blank.png"}));
  // Stops the test here on a wrong count, because the next line reads notes[0]. Exactly one note
  // also shows that the entry without a sprite was skipped silently.
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("Blank"), std::string::npos);
}

}  // namespace
}  // namespace qf::test
