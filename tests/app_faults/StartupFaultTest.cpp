// How the real game starts when its folders are not what it expects: a data folder it cannot
// write, resources that are missing or broken, run lengths that make no sense.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "tests/app_faults/GameProcess.h"

namespace qf::test {
namespace {

namespace fs = std::filesystem;

// GameProcess uses this number for both the group and the user of the child.
constexpr uid_t kNobody = 65534;

// A folder the game cannot write: owned by root and run as nobody, or read-only for a non-root user.
std::optional<uid_t> MakeUnwritable(const fs::path& folder) {
  // Root passes over permission bits, so a read-only mode would not stop it. The folder stays
  // writable for its owner root instead, and the returned user has to be handed to RunGame.
  if (geteuid() == 0) {
    chmod(folder.c_str(), 0755);
    return kNobody;
  }
  chmod(folder.c_str(), 0555);
  return std::nullopt;
}

TEST(StartupFaultTest, AReadOnlyDataFolderIsSaidOnceAndTheGameRunsWithoutSaving) {
  TempFolder parent;
  // The other user needs search permission on the parent to reach the data folder at all.
  chmod(parent.path().c_str(), 0755);
  const fs::path folder = parent.path() / "data";
  fs::create_directory(folder);
  // A corrupt settings file that cannot be moved aside either.
  std::ofstream(folder / "SettingData.json") << "{\"audioVolume\":";
  // The settings file must be readable for the other user whatever the umask, so that the game
  // gets as far as finding it corrupt.
  chmod((folder / "SettingData.json").c_str(), 0644);
  const std::optional<uid_t> user = MakeUnwritable(folder);

  std::string errors;
  EXPECT_EQ(RunGame({"--headless", "--seconds", "2", "--data-dir", folder.string()}, &errors, user), 0) << errors;
  std::size_t said = 0;
  // Each search starts one byte after the last match, so a second notice would be counted and fail
  // the check for exactly one.
  for (std::size_t at = errors.find("存档目录不可写入，本次游戏不会保存"); at != std::string::npos;
       at = errors.find("存档目录不可写入，本次游戏不会保存", at + 1))
    ++said;
  EXPECT_EQ(said, 1u) << errors;
  EXPECT_NE(errors.find("could not be moved aside"), std::string::npos) << errors;
  EXPECT_EQ(errors.find("kept aside"), std::string::npos) << "no move is reported that did not happen";
  // Two seconds at 60 frames per second make 120 frames: the run went its full length in spite of
  // the folder.
  EXPECT_NE(errors.find("headless run ended after 120 frames"), std::string::npos) << errors;
  // Gives the owner write permission back after the 0555 of a non-root run; without it the
  // folder's entries could not be deleted.
  chmod(folder.c_str(), 0755);
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(folder)) left.push_back(entry.path().filename().string());
  // The corrupt file is still under its own name, and no temporary or renamed file lies beside it.
  EXPECT_EQ(left, std::vector<std::string>{"SettingData.json"});
}

TEST(StartupFaultTest, ADataFolderThatIsAFileOrCannotBeCreatedDoesNotStopTheGame) {
  TempFolder parent;
  const fs::path file = parent.path() / "file";
  std::ofstream(file) << "x";
  // The first path exists but is a regular file; the second would need a folder below that file,
  // which even root cannot create.
  for (const fs::path& folder : {file, file / "below" / "data"}) {
    std::string errors;
    EXPECT_EQ(RunGame({"--headless", "--frames", "30", "--data-dir", folder.string()}, &errors), 0) << errors;
    EXPECT_NE(errors.find("存档目录不可写入，本次游戏不会保存"), std::string::npos) << errors;
  }
}

TEST(StartupFaultTest, ResourcesPointingNowhereEndWithOneLine) {
  TempFolder data;
  std::string errors;
  EXPECT_EQ(RunGame({"--headless", "--seconds", "2", "--data-dir", data.path().string(), "--resources", "/nonexistent"},
                    &errors),
            2);
  // Comparing the whole list also proves that no other non-empty line was printed.
  EXPECT_EQ(Lines(errors),
            std::vector<std::string>{"qingfeng: the resource folder /nonexistent does not exist or is not a folder"});
}

// A copy of the resources with one file replaced (or removed, for nullopt).
class BrokenResources {
 public:
  // Copies the whole resource tree, then changes one file in the copy, so the source data stays
  // untouched and cases cannot affect each other.
  BrokenResources(const std::string& file, const std::optional<std::string>& text) {
    fs::copy(QINGFENG_SOURCE_DATA, root_.path(), fs::copy_options::recursive);
    if (text) {
      std::ofstream(root_.path() / file, std::ios::binary | std::ios::trunc) << *text;
    } else {
      fs::remove(root_.path() / file);
    }
  }
  std::string root() const { return root_.path().string(); }

 private:
  // Owns the copy, so the object has to outlive the game run that reads from root().
  TempFolder root_;
};

TEST(StartupFaultTest, APackagingFaultEndsTheRunWithOneLineNamingTheFile) {
  struct Case {
    const char* what;
    const char* file;
    // nullopt removes the file; a string replaces its whole content.
    std::optional<std::string> text;
    std::vector<std::string> arguments;
    // A part of the last error line, not the full line, so parser details after an opening
    // parenthesis may vary.
    const char* mustSay;
  };
  const std::string deep = "{\"name\":\"StartWindow\",\"children\":[" + std::string();
  std::string nested;
  // Each turn opens an object and an array, and the second loop closes them in reverse, so the
  // text is valid JSON whose only fault is its depth. It is 50000 * 13 + 2 + 50000 * 2 = 750002
  // bytes long.
  for (int i = 0; i < 50000; ++i) nested += "{\"children\":[";
  nested += "{}";
  for (int i = 0; i < 50000; ++i) nested += "]}";
  const std::vector<Case> cases = {
      {"a title that does not parse",
       "Prefab/UI/StartWindow.json",
       "{\"name\": \"StartWindow\",",
       {},
       "resource 'Prefab/UI/StartWindow' ("},
      {"a title of the wrong shape",
       "Prefab/UI/StartWindow.json",
       R"({"name":"StartWindow","components":["x"]})",
       {},
       "template 'Prefab/UI/StartWindow' has a part of the wrong type"},
      {"a missing title",
       "Prefab/UI/StartWindow.json",
       std::nullopt,
       {},
       "resource 'Prefab/UI/StartWindow' is missing"},
      {"a title 50,000 levels deep", "Prefab/UI/StartWindow.json", nested, {}, "nest deeper than 256 levels"},
      {"a missing message window",
       "Prefab/UI/MessageTip.json",
       std::nullopt,
       {},
       "resource 'Prefab/UI/MessageTip' is missing"},
      {"a controller that does not parse",
       "Animation/Player/Player.json",
       "{\"layers\": [",
       {"--test-scene"},
       "resource 'Animation/Player/Player' ("},
      {"a controller of the wrong shape",
       "Animation/Player/Player.json",
       R"({"layers":"x"})",
       {"--test-scene"},
       "resource 'Animation/Player/Player' is not a valid animation controller"},
      {"a missing sparring enemy",
       "Prefab/Training/SparringEnemy.json",
       std::nullopt,
       {"--test-scene"},
       "resource 'Prefab/Training/SparringEnemy' is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BrokenResources resources(c.file, c.text);
    TempFolder data;
    // The 30 frames bound the run: a game that overlooked the fault would end normally with 0 and
    // fail the check for 2.
    std::vector<std::string> arguments = {"--headless",  "--frames",      "30", "--data-dir", data.path().string(),
                                          "--resources", resources.root()};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    std::string errors;
    EXPECT_EQ(RunGame(arguments, &errors), 2) << errors;
    const std::vector<std::string> lines = Lines(errors);
    ASSERT_FALSE(lines.empty());
    // Only the last line is held to the form, as other messages may come before it.
    EXPECT_EQ(lines.back().rfind("qingfeng: ", 0), 0u) << lines.back();
    EXPECT_NE(lines.back().find(c.mustSay), std::string::npos) << lines.back();
    // Keeps the report short even for the title of 750002 bytes, whose text must not be echoed.
    EXPECT_LT(lines.back().size(), 400u);
  }
}

TEST(StartupFaultTest, RunLengthsThatNeverEndAreRefused) {
  for (const char* option : {"--seconds", "--frames"}) {
    for (const char* value : {"nan", "inf", "-1", "1e30"}) {
      SCOPED_TRACE(std::string(option) + " " + value);
      TempFolder data;
      std::string errors;
      EXPECT_NE(RunGame({"--headless", option, value, "--data-dir", data.path().string()}, &errors, std::nullopt,
                        std::chrono::seconds(20)),
                0);
      // A nonzero result alone would also come from a run killed after 20 seconds, which RunGame
      // returns as -1, so the message has to name the refused option too.
      EXPECT_NE(errors.find(option), std::string::npos) << errors;
    }
  }
}

}  // namespace
}  // namespace qf::test
