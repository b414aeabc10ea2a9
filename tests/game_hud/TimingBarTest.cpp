// Prop timing bars stack down the top-left of the HUD, each new one in the lowest free slot.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/game_hud/HudFixture.h"

namespace game::test {
namespace {

// Checks the choice of a slot by itself on a hand-made map, then through CreateTimingBar, which
// returns the slot it took and files the bar's fill under that key in propTimingBarDic. A further
// group plays the skill button's shake through OnZhenQiUnenough and follows its x position over
// time.
struct SlotCase {
  const char* name;
  std::vector<int> inUse;
  int expected;
};

class FreeSlotTest : public ::testing::TestWithParam<SlotCase> {};

TEST_P(FreeSlotTest, TakesTheLowestGapElseTheNextSlot) {
  std::map<int, qf::Ref<qf::RectTransform>> slots;
  // The references stay empty because only the keys decide which slots are taken.
  for (int slot : GetParam().inUse) slots[slot] = {};
  EXPECT_EQ(FightPanel::FreeTimingBarSlot(slots), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(TimingBar, FreeSlotTest,
                         ::testing::Values(SlotCase{"None", {}, 0}, SlotCase{"GapAtOne", {0, 2}, 1},
                                           SlotCase{"Full", {0, 1, 2}, 3}, SlotCase{"GapAtZero", {1, 2}, 0},
                                           SlotCase{"OnlyZero", {0}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

class TimingBarTest : public HudFixture {};

TEST_F(TimingBarTest, BarsStackDownwardsAndAFreedSlotIsReused) {
  const qf::Vec4 red{1.0f, 0.0f, 0.0f, 1.0f};
  const qf::Vec4 blue{0.0f, 0.0f, 1.0f, 1.0f};
  EXPECT_EQ(panel->CreateTimingBar(red), 0);
  EXPECT_EQ(panel->CreateTimingBar(blue), 1);
  EXPECT_EQ(panel->CreateTimingBar(red), 2);

  qf::RectTransform* fill = panel->propTimingBarDic.at(1).get();
  ASSERT_NE(fill, nullptr);
  EXPECT_EQ(fill->GetComponent<qf::Image>()->color, blue);
  // The dictionary holds the fill, so the bar itself is reached through the fill's parent.
  auto* bar = fill->transform().parent()->gameObject()->GetComponent<qf::RectTransform>();
  EXPECT_EQ(bar->anchoredPosition(), qf::Vec2(240.0f, -135.0f));
  EXPECT_EQ(bar->anchorMin(), qf::Vec2(0.0f, 1.0f));
  StepFrames(1);
  EXPECT_EQ(bar->rect().size(), qf::Vec2(160.0f, 15.0f));
  EXPECT_EQ(fill->rect().size(), qf::Vec2(160.0f, 15.0f));

  // The prop's end: its bar goes and its slot is free again.
  scene().Destroy(bar->gameObject());
  // Destroying the bar does not free the slot by itself, since the choice goes by the keys. With
  // key 1 left in the map, the next bar would take slot 3.
  panel->propTimingBarDic.erase(1);
  StepFrames(1);
  EXPECT_EQ(panel->CreateTimingBar(red), 1);
}

class SkillShakeTest : public HudFixture {
 protected:
  float X() { return panel->InitiativeSkillBtn->GetComponent<qf::RectTransform>()->anchoredPosition().x; }
};

TEST_F(SkillShakeTest, ShakesOnceAndReturnsToItsPlace) {
  panel->InitiativeSkillBtn->gameObject()->SetActive(true);
  const float x0 = X();
  panel->OnZhenQiUnenough();
  EXPECT_EQ(LinesEqual("dwSequence.IsActive(): false"), 1u);
  StepSeconds(0.2f);
  EXPECT_NEAR(X(), x0 + 5.0f, 0.5f);
  // A restart here would put the shake back at its beginning, and the button would not be at x0 -
  // 5 after the next 0.2 seconds. The logged line tells whether the sequence was already active
  // when the call came.
  panel->OnZhenQiUnenough();  // during the shake: not restarted
  EXPECT_EQ(LinesEqual("dwSequence.IsActive(): true"), 1u);
  StepSeconds(0.2f);
  EXPECT_NEAR(X(), x0 - 5.0f, 0.5f);
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(X(), x0);
  EXPECT_FALSE(panel->dwSequence->IsActive());
}

}  // namespace
}  // namespace game::test
