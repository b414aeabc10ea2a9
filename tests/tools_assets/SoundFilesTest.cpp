// Every sound the game's path tables name must be in the data folder as a WAV the mixer accepts:
// PCM 16-bit mono at 44100 Hz, shorter than a second, and audible.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/PathData.h"
#include "tests/tools_assets/AssetFiles.h"
#include "tools/artgen/Wav.h"

namespace qf::test {
namespace {

// Every path of the player's, the first enemy kind's and the window manager's sound tables, as
// the game itself names them (shared paths once).
std::vector<std::string> GameSoundPaths() {
  std::vector<std::string> paths;
  auto add = [&paths](const auto& table) {
    for (const std::string& path : table)
      if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(path);
  };
  add(game::PathData::PlayerAudioClipPathArr);
  add(game::PathData::Enemy1AudioClipPathArr);
  add(game::PathData::UIManagerAudioClipPathArr);
  return paths;
}

class GameSound : public ::testing::TestWithParam<std::string> {};

TEST_P(GameSound, IsAnAudibleShortMonoWav) {
  const auto file = SourceDataFolder() / (GetParam() + ".wav");
  ASSERT_TRUE(std::filesystem::exists(file)) << file;
  const auto wav = artgen::ParseWav(ReadFileBytes(file));
  ASSERT_TRUE(wav) << "not a RIFF/WAVE file";
  EXPECT_EQ(wav->format, 1);
  EXPECT_EQ(wav->channels, 1);
  EXPECT_EQ(wav->bitsPerSample, 16);
  EXPECT_EQ(wav->sampleRate, 44100);
  const double seconds = static_cast<double>(wav->samples.size()) / 44100.0;
  EXPECT_GT(seconds, 0.05);
  EXPECT_LT(seconds, 1.0);
  double energy = 0;
  int peak = 0;
  for (auto s : wav->samples) {
    energy += static_cast<double>(s) * s;
    peak = std::max(peak, std::abs(static_cast<int>(s)));
  }
  const double rms = std::sqrt(energy / static_cast<double>(std::max<std::size_t>(1, wav->samples.size())));
  EXPECT_GT(peak, 8000) << "too quiet to hear over the fight";
  EXPECT_LT(peak, 32767) << "clipped";
  EXPECT_GT(rms, 600.0) << "mostly silence";
}

INSTANTIATE_TEST_SUITE_P(PathTables, GameSound, ::testing::ValuesIn(GameSoundPaths()), [](const auto& info) {
  std::string name = info.param;
  std::replace(name.begin(), name.end(), '/', '_');
  return name;
});

TEST(SoundBudget, AllGeneratedSoundsTogetherStayUnderOneMegabyte) {
  std::uintmax_t total = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(SourceDataFolder() / "AudioClip"))
    if (entry.is_regular_file() && entry.path().extension() == ".wav") total += entry.file_size();
  EXPECT_GT(total, 0u);
  EXPECT_LT(total, 1024u * 1024u);
}

TEST(WavReader, SkipsUnknownChunksAndRejectsBrokenFiles) {
  const auto good = artgen::EncodeWav({0.5f, -0.5f, 0.25f});
  // A "LIST" chunk of odd size (padded to even) between "fmt " and "data", as editors write.
  auto withList = good;
  const std::vector<std::uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  withList.insert(withList.begin() + 36, list.begin(), list.end());
  const auto parsed = artgen::ParseWav(withList);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->samples, (std::vector<std::int16_t>{16384, -16384, 8192}));

  struct Broken {
    const char* why;
    std::vector<std::uint8_t> bytes;
  };
  auto notWave = good;
  notWave[8] = 'X';
  auto truncated = good;
  truncated.resize(truncated.size() - 2);
  const std::vector<std::uint8_t> headerOnly(good.begin(), good.begin() + 36);
  for (const auto& broken : std::vector<Broken>{
           {"empty", {}}, {"not WAVE", notWave}, {"data chunk cut short", truncated}, {"no data chunk", headerOnly}})
    EXPECT_FALSE(artgen::ParseWav(broken.bytes)) << broken.why;
}

}  // namespace
}  // namespace qf::test
