// The prepare window: the prop panel with its entries and chosen props, and the start of the
// level with the props chosen.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/core/LevelStart.h"
#include "game/ui/PrepareWindow.h"
#include "game/ui/SkillPointWindow.h"
#include "tests/game_ui/FlowFixture.h"

namespace game::test {
namespace {

// The level start as the prepare window sees it: it records what it was asked.
struct RecordingLevelStart : LevelStart {
  // One element for each StartLevel call, in call order. The optional is kept as it came, so an
  // empty list (props chosen and then taken off) stays distinct from nullopt (the panel was never
  // opened).
  std::vector<std::optional<std::vector<int>>> starts;
  void StartLevel(GM&, const std::optional<std::vector<int>>& chosenPropIds) override {
    starts.push_back(chosenPropIds);
  }
};

class PrepareWindowTest : public FlowFixture {
 protected:
  // The owned props are set before the window opens: 30 and 36 once, 31 twice, which makes three
  // entries and not four. The frame after opening gives the window a chance to build itself before
  // a test touches it.
  PrepareWindowTest() {
    gm().GetCharacterData()->ownedPropDic = {{30, 1}, {31, 2}, {36, 1}};
    manager->OpenPrepareWindow();
    StepFrames(1);
    window = manager->prepareWindow.get();
  }
  // Before the game's own level start (which the fixture installed), so that the button asks it.
  void ProvideLevelStart() { registration = gm().providers.Register<LevelStart>(levelStart, -1); }
  // Finds an entry by the prop id held in intValue and gives null when no entry has it. Callers
  // dereference or click the result unchecked, so ask for 30, 31 or 36 and open the panel first.
  ShopItem* Entry(int id) {
    for (const auto& entry : window->shopItems)
      if (entry && entry->intValue == id) return entry.get();
    return nullptr;
  }
  std::string UseLabel() { return window->UseBtn->gameObject()->GetComponentInChildren<qf::Text>()->text(); }
  // Reads the chosen props from the children of the grid, in child order. A label being destroyed
  // can still be a child, so it is skipped; otherwise a prop just taken off would still count as
  // chosen.
  std::vector<std::string> ChosenLabels() {
    std::vector<std::string> labels;
    for (qf::Transform* t : window->GridLayoutGroup->transform().children())
      if (!t->gameObject()->IsDestroying()) labels.push_back(t->gameObject()->GetComponent<qf::Text>()->text());
    return labels;
  }
  // The first click makes the entry the checked one, the second presses the button for it. The
  // button switches between choosing and taking off, so calling this for a prop that is already
  // chosen removes it.
  void Choose(int id) {
    Click(Entry(id));
    Click(window->UseBtn.get());
  }

  // Points at the window opened in the constructor. Once a level start has closed that window, go
  // through manager->prepareWindow for the next one.
  PrepareWindow* window = nullptr;
  RecordingLevelStart levelStart;
  // Declared after levelStart and therefore destroyed before it, so the registration ends while
  // the object it refers to still exists.
  ProviderRegistration registration;
};

TEST_F(PrepareWindowTest, ThePropPanelListsTheOwnedPropsWithTheirIdsAndCounts) {
  EXPECT_FALSE(window->PropWindow->activeSelf());
  Click(window->UsePropBtn.get());
  ASSERT_TRUE(window->PropWindow->activeSelf());
  ASSERT_EQ(window->shopItems.size(), 3u);
  // The text holds the id and then the count: prop 31, owned twice, reads "[31, 2]".
  EXPECT_EQ(Entry(31)->PriseText->text(), "[31, 2]");
  EXPECT_EQ(Entry(30)->iconImg->sprite(), gm().propDataDic.at(30)->sprite);
  // The panel's toggle group, shown for the first time, selects its first entry.
  EXPECT_TRUE(window->shopItems[0]->toggle->isOn());
  EXPECT_FALSE(window->shopItems[1]->toggle->isOn());
  EXPECT_EQ(window->checkItem.get(), window->shopItems[0].get());
  EXPECT_EQ(UseLabel(), "使用");
  // Closing the panel and opening it again builds nothing twice.
  Click(window->ClosePropWindowBtn.get());
  EXPECT_FALSE(window->PropWindow->activeSelf());
  Click(window->UsePropBtn.get());
  EXPECT_EQ(window->shopItems.size(), 3u);
}

TEST_F(PrepareWindowTest, ChoosingAPropAddsItsNameAndTheButtonTakesItOffAgain) {
  Click(window->UsePropBtn.get());
  Click(Entry(31));
  EXPECT_EQ(UseLabel(), "使用");
  Click(window->UseBtn.get());
  EXPECT_EQ(UseLabel(), "卸下");
  EXPECT_EQ(ChosenLabels(), std::vector<std::string>{gm().propDataDic.at(31)->name});
  EXPECT_EQ(window->GridLayoutGroup->transform().GetChild(0)->gameObject()->name, "PropText");
  EXPECT_EQ(window->GridLayoutGroup->gameObject()->GetComponentInChildren<qf::Text>()->fontSize, 30);

  // The label follows the checked entry and not the last press: 36 is not chosen and offers to use
  // it, while 31 still is and offers to take it off.
  Click(Entry(36));
  EXPECT_EQ(UseLabel(), "使用") << "another entry, not chosen yet";
  Click(Entry(31));
  EXPECT_EQ(UseLabel(), "卸下") << "back on the chosen one";
  Click(window->UseBtn.get());
  EXPECT_EQ(UseLabel(), "使用");
  EXPECT_TRUE(ChosenLabels().empty());
}

TEST_F(PrepareWindowTest, TheStartHandsTheLevelStartThePropsChosenInTheirOrder) {
  ProvideLevelStart();
  Click(window->UsePropBtn.get());
  // 36 is chosen before 30, against the order of their ids, so the expected {36, 30} can come only
  // from the order of the choices.
  Choose(36);
  Choose(30);
  Click(window->ClosePropWindowBtn.get());
  Click(window->StartGameBtn.get());
  ASSERT_EQ(levelStart.starts.size(), 1u);
  EXPECT_EQ(levelStart.starts[0], (std::vector<int>{36, 30}));
  EXPECT_FALSE(manager->prepareWindow) << "the window goes once the level starts";
}

TEST_F(PrepareWindowTest, APropChosenAndTakenOffLeavesNoneAndANeverOpenedPanelNoneAtAll) {
  ProvideLevelStart();
  Click(window->UsePropBtn.get());
  Choose(31);
  Click(window->UseBtn.get());  // takes it off
  Click(window->ClosePropWindowBtn.get());
  Click(window->StartGameBtn.get());
  ASSERT_EQ(levelStart.starts.size(), 1u);
  // The panel was opened, so the start carries a list, though an empty one.
  EXPECT_EQ(levelStart.starts[0], std::vector<int>{});

  // The first start closed the window, so a new one is opened and started without its prop panel
  // being opened. That start has to hand over nullopt.
  manager->OpenPrepareWindow();
  StepFrames(1);
  Click(manager->prepareWindow->StartGameBtn.get());
  ASSERT_EQ(levelStart.starts.size(), 2u);
  EXPECT_EQ(levelStart.starts[1], std::nullopt);
}

TEST_F(PrepareWindowTest, SkillsAndSettingsOpenOverTheWindow) {
  Click(window->SkillBtn.get());
  EXPECT_EQ(OpenWindows(), (std::vector<std::string>{"PrepareWindow", "SkillPointWindow"}));
  // The skill window is taken away and a frame stepped, so that the next list of open windows
  // shows the settings directly over the prepare window.
  scene().Destroy(manager->skillPointWindow->gameObject());
  StepFrames(1);
  Click(window->SettingBtn.get());
  EXPECT_EQ(OpenWindows(), (std::vector<std::string>{"PrepareWindow", "SettingWindow"}));
}

}  // namespace
}  // namespace game::test
