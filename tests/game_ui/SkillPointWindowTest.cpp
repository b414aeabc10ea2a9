// The skill window: the catalogue in four grids by kind, unlocking with skill points, taking off
// and using again, one initiative skill in use at a time, and the skill on the HUD afterwards.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/hud/FightPanel.h"
#include "game/ui/SkillPointWindow.h"
#include "tests/game_ui/ShopFixture.h"

namespace game::test {
namespace {

class SkillPointWindowTest : public ShopFixture {
 protected:
  // Collects the name carried by each ChangePlayerAnimation event in changed. The callback stays
  // in a member so that the destructor can remove that very listener, whose lambda points at this
  // fixture.
  SkillPointWindowTest() {
    animations = CallBack<std::string>([this](std::string name) { changed.push_back(name); });
    EventCenter::AddListener(EventName::ChangePlayerAnimation, animations);
  }
  ~SkillPointWindowTest() override { EventCenter::RemoveListener(EventName::ChangePlayerAnimation, animations); }

  // Sets window, which is null until then, so call it before Skill, UseLabel or Unlock. Points and
  // skills that a test prepares go into the profile before this.
  SkillPointWindow* Open() {
    manager->OpenSkillPointWindow();
    StepFrames(1);
    window = manager->skillPointWindow.get();
    return window;
  }
  // The list is in the order of the skill ids, so an id from 0 to 5 is also its index; any other
  // makes at() throw.
  ShopItem* Skill(int id) { return window->shopItems.at(static_cast<size_t>(id)).get(); }
  std::string UseLabel() { return window->UseButton->gameObject()->GetComponentInChildren<qf::Text>()->text(); }
  bool Shown(const qf::Button* b) { return b->gameObject()->activeSelf(); }
  // Selects the skill and then presses unlock. The button shows for locked skills, so this is for
  // a skill that is not in skills() yet.
  void Unlock(int id) {
    Click(Skill(id));
    Click(window->UnlockButton.get());
  }
  // An id that is absent is locked, false means unlocked but taken off, and true means in use. It
  // refers to the profile's own map, so a test can both prepare and check it.
  std::map<int, bool>& skills() { return profile().unlockSkillIDic; }

  SkillPointWindow* window = nullptr;
  CallBack<std::string> animations;
  std::vector<std::string> changed;
};

TEST_F(SkillPointWindowTest, ListsEverySkillInTheGridOfItsKindWithItsPriceUntilItIsUnlocked) {
  // Skill 1 is unlocked and in use before the window opens, so it has no price and its button
  // offers to take it off.
  skills() = {{1, true}};
  Open();
  EXPECT_EQ(TextOf(window->SkillPointCountText.get()), "技能点：1");
  ASSERT_EQ(window->shopItems.size(), 6u);
  // Adds up to the six skills; the fourth grid holds three of them, skill 4 among them.
  const std::vector<size_t> perGrid{1, 1, 1, 3};
  for (size_t grid = 0; grid < 4; ++grid) {
    EXPECT_EQ(window->gridLayoutGroups[grid]->transform().childCount(), static_cast<int>(perGrid[grid]));
  }
  EXPECT_EQ(Skill(4)->transform().parent(), &window->gridLayoutGroups[3]->transform());
  EXPECT_EQ(TextOf(Skill(1)->PriseText.get()), "") << "unlocked";
  EXPECT_EQ(TextOf(Skill(5)->PriseText.get()), "3");
  EXPECT_EQ(Skill(5)->iconImg->sprite(), window->skillDatas[5].sprite);
  EXPECT_EQ(window->checkItem.get(), Skill(0)) << "the group selects its first skill";
  EXPECT_TRUE(Shown(window->UnlockButton.get()));
  EXPECT_FALSE(Shown(window->UseButton.get()));

  Click(Skill(5));
  EXPECT_TRUE(Shown(window->UnlockButton.get()));
  EXPECT_FALSE(Shown(window->UseButton.get()));
  Click(Skill(1));
  EXPECT_FALSE(Shown(window->UnlockButton.get()));
  EXPECT_TRUE(Shown(window->UseButton.get()));
  EXPECT_EQ(UseLabel(), "卸下");
}

TEST_F(SkillPointWindowTest, UnlockingSpendsThePointsPutsTheSkillInUseAndChangesThePlayersMoves) {
  Open();
  // The profile starts with one point and skill 3 costs one, so 0 is left. Unlocking puts the
  // skill in use at once, with no second press, and raises the animation event.
  Unlock(3);
  EXPECT_EQ(window->skillPointCount, 0);
  EXPECT_EQ(profile().skillPoints, 0);
  EXPECT_EQ(TextOf(window->SkillPointCountText.get()), "技能点：0");
  EXPECT_EQ(skills(), (std::map<int, bool>{{3, true}}));
  EXPECT_EQ(changed, std::vector<std::string>{"SkillAttack_JianQi"});
  EXPECT_EQ(TextOf(Skill(3)->PriseText.get()), "");
  EXPECT_FALSE(Shown(window->UnlockButton.get()));
  EXPECT_EQ(UseLabel(), "卸下");
}

TEST_F(SkillPointWindowTest, TooFewPointsSaySoAndNothingChanges) {
  Open();
  // Skill 5 costs 3 and there is 1 point, so the message comes and points, skills, price and
  // animation stay as they were.
  Unlock(5);
  EXPECT_EQ(Message(), "技能点不够");
  EXPECT_EQ(profile().skillPoints, 1);
  EXPECT_TRUE(skills().empty());
  EXPECT_TRUE(changed.empty());
  EXPECT_EQ(TextOf(Skill(5)->PriseText.get()), "3");
}

TEST_F(SkillPointWindowTest, OneInitiativeSkillIsInUseAtATime) {
  profile().skillPoints = 5;
  Open();
  Unlock(3);
  // Skill 3 costs 1 and skill 4 costs 2, so 5 - 3 = 2 points remain. Unlocking 4 takes 3 out of
  // use but leaves it unlocked.
  Unlock(4);
  EXPECT_EQ(skills(), (std::map<int, bool>{{3, false}, {4, true}}));
  EXPECT_EQ(profile().skillPoints, 2);
  Click(Skill(3));
  EXPECT_EQ(UseLabel(), "使用");
  Click(window->UseButton.get());
  EXPECT_EQ(skills(), (std::map<int, bool>{{3, true}, {4, false}}));
  EXPECT_EQ(UseLabel(), "卸下");
  // Pressing again for the skill in use takes it off without bringing the other back, so having
  // none in use is allowed.
  Click(window->UseButton.get());
  EXPECT_EQ(skills(), (std::map<int, bool>{{3, false}, {4, false}}));
  EXPECT_EQ(UseLabel(), "使用");
}

TEST_F(SkillPointWindowTest, TakingOffAndUsingAgainLeaveOtherKindsAlone) {
  profile().skillPoints = 3;
  Open();
  Unlock(1);
  Unlock(3);
  Click(Skill(1));
  Click(window->UseButton.get());
  EXPECT_EQ(skills(), (std::map<int, bool>{{1, false}, {3, true}}));
  Click(window->UseButton.get());
  EXPECT_EQ(skills(), (std::map<int, bool>{{1, true}, {3, true}}));
  // Three events for four actions: unlocking 1, unlocking 3 and using 1 again each raise one,
  // while taking 1 off raises none.
  EXPECT_EQ(changed, (std::vector<std::string>{"PerfectBlockAttack_HuiFeng", "SkillAttack_JianQi",
                                               "PerfectBlockAttack_HuiFeng"}));
}

TEST_F(SkillPointWindowTest, TheSkillInUseTakesTheSkillButtonOfTheNextBattle) {
  profile().skillPoints = 3;
  Open();
  Unlock(4);
  // Unlocked after 4, so 3 is the one in use and the one the fight panel must show. The "3"
  // checked at the end is the skill's consumption, not its price, which is 1.
  Unlock(3);
  Click(window->CloseButton.get());
  EXPECT_TRUE(OpenWindows().empty());
  manager->OpenFightPanel();
  StepFrames(1);
  FightPanel* panel = manager->fightPanel.get();
  ASSERT_TRUE(panel->initiativeSkillData);
  EXPECT_EQ(panel->initiativeSkillData->name, "青锋剑气");
  EXPECT_TRUE(panel->InitiativeSkillBtn->gameObject()->activeSelf());
  EXPECT_EQ(TextOf(panel->InitiativeSkillConsumptionTxt.get()), "3");
}

}  // namespace
}  // namespace game::test
