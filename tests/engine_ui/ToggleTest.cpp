/*
 * Checks the rule that a toggle group keeps one member on, whether a change comes from a tap or
 * from code, and how toggles behave outside a group. AddToggle sets up a row whose places At gives
 * back in screen pixels, and States reads the row in the order of creation. Most tests step a
 * frame after the setup, since the group puts its members in order when it starts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Toggle.h"
#include "tests/engine_ui/UiFixture.h"

namespace qf::test {
namespace {

class ToggleGroupTest : public UiFixture {
 protected:
  // The state is set silently and before the toggle joins, so the setup itself raises no change
  // event.
  Toggle* AddToggle(int index, bool on) {
    GameObject* g = ImageNode("Toggle" + std::to_string(index), Vec2(-300.0f + 200.0f * index, 0.0f), Vec2(100.0f));
    auto* t = g->AddComponent<Toggle>();
    t->SetIsOnWithoutNotify(on);
    t->SetGroup(group);
    toggles.push_back(t);
    return t;
  }
  // Repeats the spacing of AddToggle with the canvas centre added, so the two must change
  // together. Index 2 is at 960 - 300 + 400 = 1060.
  Vec2 At(int index) const { return Vec2(960.0f - 300.0f + 200.0f * index, 540.0f); }
  std::vector<bool> States() const {
    std::vector<bool> s;
    for (Toggle* t : toggles) s.push_back(t->isOn());
    return s;
  }
  ToggleGroup* group = scene().CreateObject("Group")->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
};

TEST_F(ToggleGroupTest, TurningOneOnTurnsTheOthersOff) {
  AddToggle(0, true);
  AddToggle(1, false);
  AddToggle(2, false);
  StepFrames(1);
  std::vector<std::pair<int, bool>> changes;
  for (int i = 0; i < 3; ++i)
    toggles[static_cast<size_t>(i)]->onValueChanged.AddListener(
        [&changes, i](bool on) { changes.emplace_back(i, on); });
  Tap(At(2));
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
  // The member that was on reports first, then the new one. Toggle 1 was off and stays off, so it
  // reports nothing.
  EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, false}, {2, true}}));
  toggles[1]->SetIsOn(true);
  EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{toggles[1]});
}

TEST_F(ToggleGroupTest, TheMemberThatIsOnStaysOnUnlessSwitchingOffIsAllowed) {
  AddToggle(0, true);
  AddToggle(1, false);
  StepFrames(1);
  Tap(At(0));
  EXPECT_EQ(States(), (std::vector<bool>{true, false}));
  // The rule also holds for a change from code: with switching off not allowed, the only member
  // that is on stays on.
  toggles[0]->SetIsOn(false);
  EXPECT_TRUE(toggles[0]->isOn());
  group->allowSwitchOff = true;
  Tap(At(0));
  EXPECT_EQ(States(), (std::vector<bool>{false, false}));
}

TEST_F(ToggleGroupTest, StartKeepsExactlyOneOn) {
  AddToggle(0, false);
  AddToggle(1, false);
  StepFrames(1);
  EXPECT_EQ(States(), (std::vector<bool>{true, false}));
}

TEST_F(ToggleGroupTest, TogglesOutsideAGroupFlipFreely) {
  GameObject* g = ImageNode("Lone", Vec2(0.0f, 300.0f), Vec2(100.0f));
  auto* lone = g->AddComponent<Toggle>();
  GameObject* check = ImageNode("Check", Vec2(0.0f), Vec2(50.0f), g);
  lone->graphic = Ref<Graphic>(check->GetComponent<Image>());
  StepFrames(1);
  // The check mark follows the state through its enabled flag, and is already hidden after the
  // first frame because the toggle starts off.
  EXPECT_FALSE(check->GetComponent<Image>()->enabled());
  Tap(Vec2(960.0f, 840.0f));
  EXPECT_TRUE(lone->isOn());
  EXPECT_TRUE(check->GetComponent<Image>()->enabled());
  Tap(Vec2(960.0f, 840.0f));
  EXPECT_FALSE(lone->isOn());
}

TEST_F(ToggleGroupTest, DestroyedMemberLeavesTheGroup) {
  AddToggle(0, true);
  Toggle* second = AddToggle(1, false);
  StepFrames(1);
  // The group is looked at only after another frame, and toggles[0] is not used again, since its
  // object is gone.
  scene().Destroy(toggles[0]->gameObject());
  StepFrames(1);
  EXPECT_EQ(group->toggles().size(), 1u);
  second->SetIsOn(true);
  EXPECT_TRUE(second->isOn());
}

}  // namespace
}  // namespace qf::test
