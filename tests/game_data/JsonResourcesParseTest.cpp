// Every JSON resource the game ships parses (a packaging fault otherwise fails the game when it
// first reads the file).

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/resources/ResourceStore.h"

namespace {

TEST(JsonResourcesParseTest, EveryFileUnderJsonParses) {
  const auto& store = qf::ResourceStore::Instance();
  const auto folder = store.root() / "Json";
  ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    const std::string path = std::filesystem::relative(entry.path(), store.root()).replace_extension().generic_string();
    EXPECT_NO_THROW(store.LoadJson(path)) << path;
    ++files;
  }
  EXPECT_GT(files, 0);
}

}  // namespace
