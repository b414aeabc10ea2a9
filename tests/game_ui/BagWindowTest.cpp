// The bag in the hub: one cell per item in item order, the detail of the selected one, taking
// consumables (the last unit takes the cell away and writes the bag file), money that cannot be
// taken, and the items that need a level refused outside one.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/core/PathData.h"
#include "game/ui/BagWindow.h"
#include "tests/game_ui/ShopFixture.h"

namespace game::test {
namespace {

class BagWindowTest : public ShopFixture {
 protected:
  // Replaces the whole bag before the window opens, because the cells are built from it. The
  // window pointer is fetched again on each call, as a test may open the bag more than once.
  BagWindow* Open(std::map<int, int> bag) {
    profile().bag = std::move(bag);
    manager->OpenBagWindow();
    StepFrames(1);
    window = manager->bagWindow.get();
    return window;
  }
  // The cells shown, as (picture, count text).
  std::vector<std::pair<std::string, std::string>> Cells() {
    std::vector<std::pair<std::string, std::string>> cells;
    for (const qf::Ref<qf::GameObject>& cell : window->gridList) {
      // Cells that are no longer needed stay in gridList but are hidden, so they must be skipped
      // to get what the player sees.
      if (!cell->activeSelf()) continue;
      cells.emplace_back(cell->transform().Find("Icon")->gameObject()->GetComponent<qf::Image>()->sprite(),
                         TextOf(cell->transform().Find("Count")->gameObject()->GetComponent<qf::Text>()));
    }
    return cells;
  }
  qf::Toggle* CellOf(int id) { return window->itemCases.at(id)->GetComponent<qf::Toggle>(); }
  bool TakeShown() { return window->itemDetailObj->activeSelf() && window->TakeBtn->gameObject()->activeSelf(); }
  // Goes the player's way: select the cell, then press the button. A failed ASSERT here leaves
  // only this helper, not the test that called it.
  void Take(int id) {
    Click(CellOf(id));
    ASSERT_TRUE(TakeShown()) << "item " << id;
    Click(window->TakeBtn.get());
  }
  static std::string Picture(const char* name) { return std::string("Texture/Prop/") + name; }
  std::filesystem::path BagFile() const { return PathData::SaveFile(PathData::bagPath); }
  // A missing file also reads as empty text, so a test that expects an empty bag file has to check
  // separately that the file exists.
  std::string BagFileText() const {
    std::ifstream in(BagFile());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  BagWindow* window = nullptr;
};

TEST_F(BagWindowTest, ShowsOneCellPerItemInItemOrderWithItsPictureAndCount) {
  RecordAction(42);
  // The literal is deliberately out of order. std::map sorts by id, so the cells are expected as
  // 1, 2, 10, 21, 22, 42, 43.
  Open({{42, 3}, {1, 1000}, {10, 1}, {2, 100}, {21, 1}, {22, 2}, {43, 1}});
  EXPECT_EQ(Cells(), (std::vector<std::pair<std::string, std::string>>{{Picture("TongQian"), "1000"},
                                                                       {Picture("TieKuai"), "100"},
                                                                       {Picture("Knife1"), "1"},
                                                                       {Picture("Dagger"), "1"},
                                                                       {Picture("Liquor"), "2"},
                                                                       {Picture("DryCake"), "3"},
                                                                       {Picture("NingQiWan"), "1"}}));
  EXPECT_EQ(window->gridList.size(), 7u) << "the template's cell and copies of it";
  EXPECT_EQ(LinesEqual("开启背包"), 1u);
  EXPECT_EQ(LinesEqual(BagFile().string()), 1u);
  Click(CellOf(42));
  EXPECT_EQ(window->checkItem.get(), window->itemCases.at(42).get());
  EXPECT_TRUE(TakeShown());
  EXPECT_EQ(TextOf(window->itemDetailObj->transform().Find("DetailText")->gameObject()->GetComponent<qf::Text>()),
            "干粮\n" + gm().propDataDic.at(42)->desc);
}

TEST_F(BagWindowTest, MoneyIsShownButCannotBeTaken) {
  RecordAction(1);
  RecordAction(2);
  Open({{1, 500}, {2, 40}});
  for (int money : {1, 2}) {
    Click(CellOf(money));
    EXPECT_TRUE(window->itemDetailObj->activeSelf());
    EXPECT_FALSE(window->TakeBtn->gameObject()->activeSelf()) << "item " << money;
    // Calls the method directly, past the hidden button, so the refusal is checked in TakeItem
    // itself and not just in what is shown.
    window->TakeItem(money);
  }
  EXPECT_EQ(profile().bag, (std::map<int, int>{{1, 500}, {2, 40}}));
  EXPECT_TRUE(actions.empty());
}

// One of two units is used, so the count drops to 1 and the cell stays. The bag file is not
// written at this point; that happens when an item is used up.
TEST_F(BagWindowTest, TakingAConsumableUsesOneUpThenRunsItsActionWithItsId) {
  RecordAction(42);
  Open({{1, 10}, {42, 2}, {43, 1}});
  Take(42);
  EXPECT_EQ(profile().bag.at(42), 1);
  EXPECT_EQ(Cells()[1].second, "1");
  EXPECT_EQ(actions, (std::vector<std::pair<int, int>>{{42, 42}}));
  EXPECT_FALSE(std::filesystem::exists(BagFile())) << "nothing used up yet";
}

TEST_F(BagWindowTest, TheLastUnitTakesTheCellAwayTheOthersCloseRanksAndTheBagFileIsWritten) {
  RecordAction(42);
  Open({{1, 10}, {2, 5}, {42, 1}, {10, 1}});
  Take(42);
  EXPECT_FALSE(profile().bag.contains(42));
  EXPECT_EQ(Cells(), (std::vector<std::pair<std::string, std::string>>{
                         {Picture("TongQian"), "10"}, {Picture("TieKuai"), "5"}, {Picture("Knife1"), "1"}}));
  // The window keeps its four cell objects. Three are filled again from the front and the fourth
  // is only hidden.
  EXPECT_EQ(window->gridList.size(), 4u);
  EXPECT_FALSE(window->gridList[3]->activeSelf()) << "the freed cell is hidden";
  EXPECT_EQ(window->itemCases.count(42), 0u);
  // JSON keys are text and sort as text, so "10" stands before "2" although the cells are ordered
  // by number.
  EXPECT_EQ(BagFileText(), R"({"1":10,"10":1,"2":5})");
  EXPECT_EQ(actions.size(), 1u);
}

// Item 42 moves into gridList[1], the very cell that was selected for item 3. Were its toggle
// still on, the next click would switch it off, the detail would not open and the second Take
// would fail.
TEST_F(BagWindowTest, TheItemThatComesIntoTheCellOfAUsedUpOneIsTakenWithATouch) {
  RecordAction(3);
  RecordAction(42);
  Open({{1, 10}, {3, 1}, {42, 1}});
  Take(3);
  ASSERT_EQ(window->itemCases.at(42).get(), window->gridList[1].get()) << "the cake moved into the medicine's cell";
  EXPECT_FALSE(CellOf(42)->isOn()) << "nothing is selected after the cells were rebuilt";
  EXPECT_FALSE(window->itemDetailObj->activeSelf());
  Take(42);
  EXPECT_EQ(actions, (std::vector<std::pair<int, int>>{{3, 3}, {42, 42}}));
  EXPECT_EQ(profile().bag, (std::map<int, int>{{1, 10}}));
}

TEST_F(BagWindowTest, TheLastItemLeavesAnEmptyBagFile) {
  RecordAction(42);
  Open({{42, 1}});
  Take(42);
  EXPECT_TRUE(Cells().empty());
  // An empty bag is written as an empty file, not as "{}". Without this check, a file that was
  // never written would pass the comparison below.
  EXPECT_TRUE(std::filesystem::exists(BagFile()));
  EXPECT_EQ(BagFileText(), "");
}

// While character data is on disk, using up an item changes the bag in memory only. The blank
// after the colon in the expected text also matters: a rewrite would produce the compact form seen
// in the test above.
TEST_F(BagWindowTest, AUsedUpItemLeavesTheBagOfASavedGameAlone) {
  // A game saved earlier waits to be loaded; its bag is the bag file.
  std::ofstream(PathData::SaveFile(PathData::ChararcterDataPath)) << "{}";
  std::ofstream(BagFile()) << R"({"1": 2400})";
  RecordAction(42);
  Open({{42, 1}});
  Take(42);
  EXPECT_FALSE(profile().bag.contains(42));
  EXPECT_EQ(BagFileText(), R"({"1": 2400})");
}

struct NeedsALevelCase {
  const char* name;
  int id;
};

// BagWindowTest is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class NeedsALevelTest : public BagWindowTest, public ::testing::WithParamInterface<NeedsALevelCase> {};

TEST_P(NeedsALevelTest, IsRefusedInTheHubAndNothingIsUsedUp) {
  const int id = GetParam().id;
  RecordAction(id);
  Open({{id, 1}});
  // Take asserts that the button is shown, so these items can be selected and pressed in the hub.
  // The refusal comes only after the press, before a unit is removed or the action runs.
  Take(id);
  EXPECT_EQ(Message(), "只能在战斗中使用");
  EXPECT_EQ(profile().bag.at(id), 1);
  EXPECT_TRUE(actions.empty());
  EXPECT_EQ(Cells().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Items, NeedsALevelTest,
                         ::testing::Values(NeedsALevelCase{"Dagger", 21}, NeedsALevelCase{"Liquor", 22},
                                           NeedsALevelCase{"NingQiWan", 43}, NeedsALevelCase{"Weapon", 11}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BagWindowTest, ClosingItOrLosingItLetsTheJoystickWorkAgain) {
  Open({{1, 1}});
  EXPECT_TRUE(gm().isUI);
  Click(window->CloseBtn.get());
  EXPECT_FALSE(gm().isUI);
  EXPECT_TRUE(OpenWindows().empty());

  Open({{1, 1}});
  EXPECT_TRUE(gm().isUI);
  // Here the window goes without its close button. The frame that follows gives the removal time
  // to take effect before the flag is read.
  gm().Windows().CloseAllWindows();  // the game ends under it
  StepFrames(1);
  EXPECT_FALSE(gm().isUI);
}

}  // namespace
}  // namespace game::test
