// What every prop shares: the list of props in effect, its listeners, the level's clean-up from
// the last prop to the first, and the props chosen before a level made by their pictures' names.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/items/BagPills.h"
#include "game/items/Prop.h"
#include "tests/game_items/LevelFixture.h"

namespace game::test {
namespace {

// A prop that notes when it ends.
class NotingProp : public Prop {
 public:
  // The vector is held by reference and written to in OnEnd, so it must outlive the prop.
  NotingProp(std::string name, std::vector<std::string>& ended) : Prop(std::move(name)), ended_(ended) {}
  void Init() override {
    Prop::Init();
    Listen(EventName::killed, CallBack<Character*>(this, &NotingProp::OnKilled));
  }
  void OnEnd() override {
    // The name is noted before the base class ends the prop, so the vector shows the order in
    // which the ends began.
    ended_.push_back(className());
    Prop::OnEnd();
  }
  void OnKilled(Character* /*character*/) { ++heard; }
  int heard = 0;

 private:
  std::vector<std::string>& ended_;
};

class PropBookkeepingTest : public LevelFixture {};

TEST_F(PropBookkeepingTest, InitListsThePropAndLogsItsClassOnEndTakesItOutWithItsListeners) {
  // The HUD already listens for deaths, so the tests compare with this starting count instead of
  // with zero.
  const size_t others = EventCenter::ListenerCount(EventName::killed);
  const std::shared_ptr<Prop> pill = UseProp("BaiHuDan");
  EXPECT_EQ(LinesEqual("道具：BaiHuDan Init"), 1u);
  ASSERT_EQ(gm().usingPropList.size(), 1u);
  EXPECT_EQ(gm().usingPropList[0], pill);
  EXPECT_EQ(EventCenter::ListenerCount(EventName::killed), others + 1);
  pill->OnEnd();
  EXPECT_TRUE(gm().usingPropList.empty());
  EXPECT_EQ(EventCenter::ListenerCount(EventName::killed), others);
  // If the second end removed a listener again, the count would drop below the starting one.
  pill->OnEnd();  // ending twice changes nothing
  EXPECT_EQ(EventCenter::ListenerCount(EventName::killed), others);
}

TEST_F(PropBookkeepingTest, TheLevelsCleanUpEndsEveryPropFromTheLastToTheFirst) {
  const size_t others = EventCenter::ListenerCount(EventName::killed);
  std::vector<std::string> ended;
  std::vector<std::shared_ptr<PropBase>> props;
  for (const char* name : {"first", "second", "third"}) props.push_back(std::make_shared<NotingProp>(name, ended));
  // This overload puts the props into effect in the order given. XuanWuDan follows as the last of
  // the list, but it is no NotingProp and so leaves no name in `ended`.
  gm().UseProp(props);
  UseProp("XuanWuDan");
  KillEnemies(1);
  // One death heard shows that the prop's listener was working before the clean-up, so its absence
  // afterwards means something.
  EXPECT_EQ(std::static_pointer_cast<NotingProp>(props[1])->heard, 1);

  gm().CleanSence();
  EXPECT_EQ(ended, (std::vector<std::string>{"third", "second", "first"}));
  EXPECT_TRUE(gm().usingPropList.empty());
  StepFrames(1);
  // The starting count included the HUD's own listener. That one has gone too by the time the
  // frame has run, hence one fewer than at the start.
  EXPECT_EQ(EventCenter::ListenerCount(EventName::killed), others - 1) << "the props' are gone, and the HUD's with it";
}

TEST_F(PropBookkeepingTest, APropThatIsDroppedWithoutEndingLeavesNoListenerBehind) {
  const size_t others = EventCenter::ListenerCount(EventName::killed);
  {
    // The pointer in this block and the list are the two owners of the pill. Once the list is
    // cleared, the end of the block destroys it without OnEnd ever being called.
    const std::shared_ptr<PropBase> pill = PropClassRegistry::Instance().Create("QingLongDan");
    pill->Init();
    gm().usingPropList.clear();  // the list let go of it without ending it
  }
  EXPECT_EQ(EventCenter::ListenerCount(EventName::killed), others);
  // A callback left bound to the pill would now run on a destroyed object.
  KillEnemies(7);  // nothing calls into the dropped pill
  EXPECT_EQ(ReportsOf("青龙丹发动，恢复30生命"), 0u);
}

TEST_F(PropBookkeepingTest, ThePropsChosenBeforeALevelAreMadeByTheirPicturesNames) {
  profile->ownedPropDic = {{30, 1}, {37, 2}, {41, 1}};
  gm().UseProp(std::vector<int>{37, 30});
  ASSERT_EQ(gm().usingPropList.size(), 2u);
  // Number 37 was chosen first and gives BodyArmor, 30 gives BaiHuDan: the list follows the order
  // of choice, not the order of the numbers.
  EXPECT_EQ(std::dynamic_pointer_cast<Prop>(gm().usingPropList[0])->className(), "BodyArmor");
  EXPECT_EQ(std::dynamic_pointer_cast<Prop>(gm().usingPropList[1])->className(), "BaiHuDan");
  // Each chosen prop costs one: 37 goes from 2 to 1, and 30 goes from 1 to 0 but keeps its entry.
  // The unchosen 41 is untouched.
  EXPECT_EQ(profile->ownedPropDic, (std::map<int, int>{{30, 0}, {37, 1}, {41, 1}}));
  FinishLoading();
  EXPECT_FLOAT_EQ(player->ArmorHP, 80.0f);
}

TEST_F(PropBookkeepingTest, TheBreathPillEndsAtOnceAndGivesInnerEnergyOnlyWhenGivenThePlayer) {
  player->ZhenQi = 1;
  const std::shared_ptr<NingQiWan> pill = UseProp<NingQiWan>("NingQiWan");
  EXPECT_EQ(LinesEqual("道具：NingQiWan Init"), 1u);
  EXPECT_FALSE(pill->InEffect());
  EXPECT_EQ(player->ZhenQi, 1);
  // Init with a player is a separate overload. It raises the inner energy from 1 to 5, while the
  // plain Init above left it at 1.
  std::make_shared<NingQiWan>()->Init(*player);
  EXPECT_EQ(player->ZhenQi, 5);
}

TEST_F(PropBookkeepingTest, DryCakeIsListedForTheLevelAndDoesNothingElse) {
  const std::shared_ptr<Prop> cake = UseProp("DryCake");
  EXPECT_TRUE(cake->InEffect());
  EXPECT_EQ(cake->heldListenerCount(), 0u);
}

}  // namespace
}  // namespace game::test
