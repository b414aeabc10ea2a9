// The character generator: two runs write the same bytes, and the checked-in characters are what
// it makes today.

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"
#include "tools/chargen/Generator.h"

namespace qf::chargen {
namespace {

// A variable that is set but empty counts as unset, so the built-in folder is used instead of an
// empty path.
std::filesystem::path SourceData() {
  if (const char* env = std::getenv("QINGFENG_RESOURCES"); env && *env) return env;
  return QF_SOURCE_DATA_DIR;
}

// A file that cannot be opened reads as an empty string, so a missing file shows up in the
// comparisons below as a difference in content.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Chargen, TwoRunsWriteTheSameBytesAsEachOtherAndAsTheCheckedInData) {
  test::TempFolder folders[2];
  GeneratedFiles runs[2];
  for (int i = 0; i < 2; ++i) runs[i] = GenerateCharacters(folders[i].path());
  // The lists must match, order included, before any bytes are compared, because the loop takes
  // its names from the first run and looks them up in both folders.
  ASSERT_EQ(runs[0].files, runs[1].files);
  for (const std::string& file : runs[0].files) {
    const std::string bytes = ReadFile(folders[0].path() / file);
    EXPECT_EQ(bytes, ReadFile(folders[1].path() / file)) << file << " differs between two runs";
    EXPECT_EQ(bytes, ReadFile(SourceData() / file)) << file << " is out of date: run scripts/generate-characters";
  }
  // Nothing stale lies in the folders the generator owns.
  std::size_t owned = 0;
  for (const std::string& folder : OwnedFolders())
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SourceData() / folder))
      if (entry.is_regular_file()) ++owned;
  // Each written file was compared with the data folder above, so a larger count on disk points to
  // leftovers.
  std::size_t written = 0;
  // The added slash keeps a folder from claiming the files of a sibling whose name merely starts
  // the same way.
  for (const std::string& file : runs[0].files)
    for (const std::string& folder : OwnedFolders())
      if (file.rfind(folder + "/", 0) == 0) ++written;
  EXPECT_EQ(owned, written) << "a file in a generated folder that the generator no longer writes";
}

}  // namespace
}  // namespace qf::chargen
