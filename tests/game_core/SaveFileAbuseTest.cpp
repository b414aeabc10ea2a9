// Save files as a hostile player or a broken disk leaves them: special files, huge files, values
// that do not fit, records that break their rules, and two games sharing one data folder. Every
// reader must give its default, set the file aside and say what happened, never stop the game.

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/resources/DataFolder.h"
#include "game/core/GM.h"
#include "game/core/GMStorage.h"
#include "game/core/PathData.h"
#include "game/world/CharacterData.h"
#include "game/world/SettingData.h"
#include "tests/game_core/GMFixture.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// One reader of save files: the path it reads and whether a read gave a record.
struct Reader {
  // Also the key into ValueCases() and ValidCases(). Those maps are read with operator[], so a
  // name without an entry there gives an empty list and its cases are skipped without a failure.
  const char* name;
  // In the form PathData gives it; PathData::SaveFile turns it into the real file in the data
  // folder.
  std::string path;
  std::function<bool()> read;
};

const std::vector<Reader>& Readers() {
  // The weapon reader goes through GM::LoadWeaponData because its rule depends on the path: for
  // knife1WeaponData a record with ID 10 reads, while one with ID 11 is refused.
  static const std::vector<Reader> readers = {
      {"settings", PathData::SettingDataPath,
       [] { return GMStorage::PathJsonToObj<SettingData>(PathData::SettingDataPath).has_value(); }},
      {"bag", PathData::bagPath,
       [] { return GMStorage::PathJsonToObj<std::map<int, int>>(PathData::bagPath).has_value(); }},
      {"profile", PathData::ChararcterDataPath,
       [] { return GMStorage::PathJsonToObj<CharacterData>(PathData::ChararcterDataPath).has_value(); }},
      {"weapon", PathData::knife1WeaponData, [] { return GM::LoadWeaponData(PathData::knife1WeaponData).has_value(); }},
  };
  return readers;
}

// How a case puts the save file in place.
using Placer = std::function<void(const fs::path& file)>;

Placer Text(std::string text) {
  // The text is moved into the closure, so the Placer can outlive this call. The stream is a
  // temporary that closes at the end of the statement, so the whole text is in the file before a
  // reader opens it.
  return [text = std::move(text)](const fs::path& file) { std::ofstream(file, std::ios::binary) << text; };
}

struct Case {
  const char* what;
  Placer place;
};

// Unusable whatever the reader.
std::vector<Case> CommonCases() {
  // The 5 MB string stays below 16 MB, so the missing end quote is what must stop it. The larger
  // file is a complete {} followed by 16,777,217 spaces; settings would accept {} alone, so there
  // only the size can be the reason. Opening a FIFO that has no writer would block, and /dev/zero
  // never ends, so a reader that simply opens and reads would hang on these two.
  return {
      {"not JSON", Text("not json")},
      {"cut short", Text("{\"1\":")},
      {"an array where a record belongs", Text("[1,2]")},
      {"nested 50,000 levels", Text(std::string(50000, '[') + std::string(50000, ']'))},
      {"5 MB unterminated string", Text("{\"1\":\"" + std::string(5u << 20, 'a'))},
      {"larger than 16 MB", Text("{}" + std::string((16u << 20) + 1, ' '))},
      {"a folder", [](const fs::path& file) { fs::create_directories(file / "inside"); }},
      {"a FIFO", [](const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0644), 0); }},
      {"a link to /dev/zero", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }},
  };
}

// Records that parse but break a rule of their reader.
std::map<std::string, std::vector<Case>> ValueCases() {
  // Each number breaks a limit of its field: 3000000000 is above the largest int, 2147483647, and
  // 1e300 is above the largest float, about 3.4e38. A JSON true must not pass as the number 1.
  return {
      {"settings",
       {{"volume -5", Text(R"({"audioVolume":-5})")},
        {"volume 1.5", Text(R"({"audioVolume":1.5})")},
        {"volume 1e300", Text(R"({"audioVolume":1e300})")},
        {"volume true", Text(R"({"audioVolume":true})")},
        {"volume as text", Text(R"({"audioVolume":"loud"})")}}},
      {"bag",
       {{"3000000000 coins", Text(R"({"1":3000000000})")},
        {"1e300 coins", Text(R"({"1":1e300})")},
        {"-3000000000 coins", Text(R"({"1":-3000000000})")},
        {"true coins", Text(R"({"1":true})")},
        {"a key that is no number", Text(R"({"coins":1})")}}},
      {"profile",
       {{"HP -1e30", Text(R"({"mixHP":100,"HP":-1e30})")},
        {"HP above its maximum", Text(R"({"mixHP":100,"HP":150})")},
        {"maximum HP beyond a float", Text(R"({"mixHP":1e300,"HP":1})")},
        {"attack 3000000000", Text(R"({"mixHP":100,"HP":100,"attack":3000000000})")},
        {"a bag count that does not fit", Text(R"({"mixHP":100,"HP":100,"bag":{"1":3000000000}})")}}},
      {"weapon",
       {{"power 1e300", Text(R"({"ID":10,"power":1e300})")},
        {"power 3000000000", Text(R"({"ID":10,"power":3000000000})")},
        {"the record of another weapon", Text(R"({"ID":11,"power":5})")}}},
  };
}

// Records at the edges of their rules, which must read.
std::map<std::string, std::vector<Case>> ValidCases() {
  // Limits are inclusive: volume 0 and 1, HP equal to mixHP, and both ends of the int range must
  // be accepted.
  return {
      {"settings", {{"volume 0", Text(R"({"audioVolume":0})")}, {"volume 1", Text(R"({"audioVolume":1})")}}},
      {"bag", {{"the largest and smallest ints", Text(R"({"1":2147483647,"2":-2147483648})")}}},
      {"profile", {{"full hit points", Text(R"({"mixHP":100,"HP":100,"attack":2147483647})")}}},
      {"weapon", {{"its own record", Text(R"({"ID":10,"power":25})")}}},
  };
}

class SaveFileAbuseTest : public test::GMFixture {
 protected:
  SaveFileAbuseTest() { gm(); }
  // What the player was told since the folder was last emptied.
  std::vector<std::string> Messages() const { return windows.With("message "); }

  // Every case needs this fresh start. A .corrupt file left by the case before would push the next
  // copy to another name, and old log lines or messages would spoil the exact counts. remove_all
  // deletes a link itself, not what it points to.
  void EmptyDataFolder() {
    for (const auto& entry : fs::directory_iterator(dataFolder.path())) fs::remove_all(entry.path());
    logs.Clear();
    windows.calls.clear();
  }

  // The case makes the reader give nothing, the file is kept aside, the player is told so once
  // and the log says why in one line of reasonable length.
  void ExpectSetAside(const Reader& reader, const Case& c) {
    // All cases run inside one test, so this trace is what tells which reader and which case
    // failed.
    SCOPED_TRACE(std::string(reader.name) + ": " + c.what);
    EmptyDataFolder();
    const fs::path file = PathData::SaveFile(reader.path);
    c.place(file);
    EXPECT_FALSE(reader.read());
    // += appends to the file name, giving bag.json.corrupt; /= would name an entry inside
    // bag.json.
    fs::path keptAs = file;
    keptAs += ".corrupt";
    // symlink_status looks at the entry itself. Following the /dev/zero link would test the device
    // instead of the link that was moved.
    EXPECT_FALSE(fs::exists(fs::symlink_status(file))) << "the unusable file is moved away";
    EXPECT_TRUE(fs::exists(fs::symlink_status(keptAs))) << "and kept";
    const std::string name = file.filename().string();
    // Comparing the whole list also proves that there was exactly one message. It uses the bare
    // file name, while the log line below must hold the full path.
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"存档文件" + name + "已损坏，已另存为" + name + ".corrupt，将使用默认数据"});
    std::size_t errors = 0;
    for (const qf::LogLine& line : logs.lines()) {
      // Lines of other levels may appear in any number; only errors are counted and checked.
      if (line.level != qf::LogLevel::Error) continue;
      ++errors;
      EXPECT_NE(line.text.find(file.string()), std::string::npos) << line.text;
      // The 5 MB string case is what strains this limit: an error that quoted the whole token
      // would be megabytes long.
      EXPECT_LT(line.text.size(), 600u) << "a bad token is quoted only in part";
    }
    EXPECT_EQ(errors, 1u);
  }
};

TEST_F(SaveFileAbuseTest, EveryReaderSetsAsideWhatItCannotUse) {
  const std::vector<Case> common = CommonCases();
  // Not const, because operator[] on a map may insert. With 9 common cases for each of 4 readers
  // and 18 value cases, the loops check 54 files.
  std::map<std::string, std::vector<Case>> values = ValueCases();
  for (const Reader& reader : Readers()) {
    for (const Case& c : common) ExpectSetAside(reader, c);
    for (const Case& c : values[reader.name]) ExpectSetAside(reader, c);
  }
}

TEST_F(SaveFileAbuseTest, RecordsAtTheEdgesOfTheirRulesRead) {
  std::map<std::string, std::vector<Case>> valid = ValidCases();
  for (const Reader& reader : Readers()) {
    for (const Case& c : valid[reader.name]) {
      SCOPED_TRACE(std::string(reader.name) + ": " + c.what);
      EmptyDataFolder();
      c.place(PathData::SaveFile(reader.path));
      EXPECT_TRUE(reader.read());
      // The file must still be under its own name, so a reader that returns a record but also
      // moves the file fails here.
      EXPECT_TRUE(SaveFileExists(reader.path));
      EXPECT_TRUE(Messages().empty());
    }
  }
}

TEST_F(SaveFileAbuseTest, ValuesThatFitReadExactly) {
  WriteSaveFile(PathData::bagPath, R"({"1":2147483647,"2":-2147483648,"3":7.9})");
  // The smallest int is written as a subtraction because 2147483648 does not fit an int before the
  // minus is applied. 7.9 fits the range and loses its fraction, giving 7.
  const std::map<int, int> expected{{1, 2147483647}, {2, -2147483647 - 1}, {3, 7}};
  const auto bag = GMStorage::PathJsonToObj<std::map<int, int>>(PathData::bagPath);
  // An empty optional compares unequal to the map, so a failed read is reported here without being
  // dereferenced.
  EXPECT_EQ(bag, expected);
}

// Runs `body` in a child process; returns its exit code.
int InChild(const std::function<int()>& body) {
  const pid_t child = fork();
  // _exit ends the child at once. Returning instead would let the copy of the test program run on
  // through the remaining tests, and exit would run the exit handlers inherited from the parent.
  if (child == 0) _exit(body());
  int status = 0;
  waitpid(child, &status, 0);
  // A child killed by a signal gives 128 plus the signal number, for example 134 for SIGABRT (6),
  // so a crash is never mistaken for success.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_F(SaveFileAbuseTest, TwoGamesSavingIntoOneFolderNeverCollide) {
  // Builds the body of one child: 200 saves of the same text, with exit code 1 as soon as a save
  // throws. The text is captured by copy because the parameter is gone when the body runs.
  auto saver = [](const std::string& text) {
    return [text] {
      try {
        for (int i = 0; i < 200; ++i) GMStorage::Save(PathData::bagPath, text);
      } catch (const std::exception&) {
        return 1;
      }
      return 0;
    };
  };
  // Forked by hand because InChild waits for its child to end. The first saver must still be free
  // to run while the second one does, or the two would never overlap.
  const pid_t first = fork();
  if (first == 0) _exit(saver(R"({"1":1})")());
  const int second = InChild(saver(R"({"1":2})"));
  int status = 0;
  waitpid(first, &status, 0);
  EXPECT_EQ(second, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  const std::string text = ReadSaveFile(PathData::bagPath);
  // Either process may save last, so both texts are right; a mixture or a cut text is not.
  EXPECT_TRUE(text == R"({"1":1})" || text == R"({"1":2})") << text;
  for (const auto& entry : fs::directory_iterator(dataFolder.path()))
    EXPECT_EQ(entry.path().filename(), "bag.json") << "no temporary is left behind";
}

TEST_F(SaveFileAbuseTest, StartUpRemovesOnlyTheTemporariesOfGamesThatEnded) {
  // Gives a process number whose process has ended. The waitpid matters: until it is reaped, an
  // ended child still holds its entry in the process table and would look alive.
  const pid_t ended = fork();
  if (ended == 0) _exit(0);
  waitpid(ended, nullptr, 0);
  const fs::path folder = dataFolder.path();
  const std::string running = std::to_string(getpid());
  // Two of these must go: the temporary without a process number and the one of the ended process.
  // The one carrying this test's own number stands for a running game, and notes.tmp does not
  // belong to a save file.
  for (const std::string& name :
       std::vector<std::string>{"bag.json.tmp", "bag.json." + std::to_string(ended) + "-3.tmp",
                                "bag.json." + running + "-1.tmp", "notes.tmp", "bag.json"})
    std::ofstream(folder / name) << "{}";

  EXPECT_TRUE(GMStorage::CheckDataFolder());
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(folder)) left.push_back(entry.path().filename().string());
  // directory_iterator gives entries in no fixed order.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"bag.json", "bag.json." + running + "-1.tmp", "notes.tmp"}));
}

TEST_F(SaveFileAbuseTest, AFolderThatCannotBeWrittenIsSaidOnceAndNothingIsSaved) {
  // A plain file used as the data folder: nothing can be created below it, whatever the user's
  // permissions.
  const fs::path notAFolder = dataFolder.path() / "file";
  std::ofstream(notAFolder) << "x";
  qf::SetDataFolder(notAFolder);
  EXPECT_FALSE(GMStorage::CheckDataFolder());
  EXPECT_EQ(logs.Count(GMStorage::kNotSavingMessage), 1u);

  // The hub's save says what really happened.
  CharacterData profile;
  gm().characterDataCache = std::make_shared<CharacterData>(profile);
  gm().SaveGameFromHub();
  EXPECT_EQ(Messages().back(), GMStorage::kNotSavingMessage);
  // Once the folder has been found unusable, Save returns false instead of throwing, and the file
  // standing in for the folder keeps its content.
  EXPECT_FALSE(GMStorage::Save(PathData::bagPath, "{}"));
  EXPECT_EQ(ReadFile(notAFolder), "x");

  // Undoes what this test changed through static and free functions: the not-saving state and the
  // data folder.
  GMStorage::ResetSaving();
  qf::SetDataFolder(dataFolder.path());
}

}  // namespace
}  // namespace game
