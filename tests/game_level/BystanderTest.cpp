// The neutral characters and the friendly fighter: the operations the events call and what their
// trees make of them (announcing themselves when the player comes near, again after a rescue,
// strolling once their part is over, the freed one going to her father and staying at his side),
// the friend's hit announcement, and the villager's meals and naps.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/bt/BehaviorTree.h"
#include "engine/resources/Template.h"
#include "game/combat/FriendO.h"
#include "game/combat/Girl.h"
#include "game/combat/GirlFather.h"
#include "game/combat/NeutralityO.h"
#include "game/combat/Villager.h"
#include "game/core/EventCenter.h"
#include "game/core/PathData.h"
#include "tests/game_level/LevelFixture.h"

namespace game::test {
namespace {

// Places neutral characters around the player, steps frames and checks how their behaviour trees
// and event operations respond. The fixture starts a level, remembers the player's position as the
// origin for placements, and records who announces the player. Tests then move the player or call
// an operation, step time, and read the announcements, tree variables, animator flags or distances
// on the ground plane. Distances leave out height, so settling on the terrain does not count as
// walking. The frame counts assume 60 frames a second.
float Ground(const qf::Vec3& a, const qf::Vec3& b) {
  return glm::length(qf::Vec2(a.x - b.x, a.z - b.z));
}

class BystanderTest : public LevelFixture {
 protected:
  BystanderTest() {
    StartLevel(5, 0, 6);
    StepFrames(2);
    // Read after the two frames, so it is where the player stands once the level is running. Later
    // offsets are all taken from this point.
    home = player()->transform().position();
    EventCenter::AddListener(EventName::discoveredPlayer, onDiscovered);
  }
  // The listener captures this fixture, so it must be unregistered before the fixture's members
  // are destroyed.
  ~BystanderTest() override { EventCenter::RemoveListener(EventName::discoveredPlayer, onDiscovered); }

  // A bystander of a template beside the player's start, its tree knowing the player.
  template <class T>
  T* Place(const std::string& path, const qf::Vec3& offset) {
    qf::GameObject* object = qf::Instantiate(path, &gm().characterParent->transform());
    object->transform().SetPosition(home + offset);
    StepFrames(1);
    // The test hands the tree its player directly, after one frame has been stepped. T is then
    // looked up on the same object, so the prefab must carry both the tree and T.
    object->GetComponent<qf::BehaviorTree>()->SetVariableValue("PlayerEntity",
                                                               qf::Ref<qf::GameObject>(player()->gameObject()));
    return object->GetComponent<T>();
  }
  template <class T>
  T Variable(Character* c, const char* name) {
    const T* value = c->GetComponent<qf::BehaviorTree>()->GetVariableValue<T>(name);
    // A variable the tree does not have reads as T's default, so a missing bool looks the same as
    // false. Checks that expect true still catch a missing name.
    return value ? *value : T{};
  }
  int Announcements(Character* c) { return static_cast<int>(std::count(discovered.begin(), discovered.end(), c)); }
  // The offset is from home, not from where the player is now, so successive moves do not add up.
  void MovePlayer(const qf::Vec3& offset) { player()->transform().SetPosition(home + offset); }

  qf::Vec3 home{0.0f};
  std::vector<Character*> discovered;
  CallBack<Character*> onDiscovered{[this](Character* c) { discovered.push_back(c); }};
};

TEST_F(BystanderTest, ABystanderAnnouncesThePlayerOnceWhenHeComesNearAndTheFatherAgainAfterTheRescue) {
  MovePlayer({0, 0, 0});
  auto* passerby = Place<NeutralityO>(PathData::PasserbyPath, {10, 0, 0});
  auto* father = Place<GirlFather>(PathData::GirlFatherPath, {-10, 0, 0});
  StepFrames(60);
  EXPECT_EQ(Announcements(passerby), 0) << "10 units away is not near";
  // Now 5 units from the passerby and 15 from the father, so only the passerby should react. The
  // move to -5 below mirrors this.
  MovePlayer({5, 0, 0});
  StepFrames(30);
  EXPECT_EQ(Announcements(passerby), 1);
  EXPECT_EQ(Announcements(father), 0);
  MovePlayer({-5, 0, 0});
  StepFrames(30);
  EXPECT_EQ(Announcements(father), 1);
  // Two more seconds with the player still near show that staying close does not repeat the
  // announcement.
  StepFrames(120);
  EXPECT_EQ(Announcements(father), 1) << "once";
  father->OnSaved();
  StepFrames(30);
  EXPECT_EQ(Announcements(father), 2) << "the rescue makes him announce himself again";
  // The passerby's count is unchanged: the father's rescue resets only his own announcement.
  EXPECT_EQ(Announcements(passerby), 1);
}

TEST_F(BystanderTest, OnceItsPartIsOverABystanderStrollsAboutItsPlace) {
  MovePlayer({0, 0, 0});
  auto* merchant = Place<NeutralityO>(PathData::MerchantPath, {3, 0, 3});
  const qf::Vec3 start = merchant->transform().position();
  StepFrames(300);
  EXPECT_LT(Ground(merchant->transform().position(), start), 0.2f) << "it stays where it is held";
  merchant->BehaviorTreeFinish();
  StepFrames(2);
  EXPECT_TRUE(Variable<bool>(merchant, "Finished"));
  float farthest = 0.0f;
  // Samples ten seconds at ten-frame steps and keeps the greatest distance, because a stroll may
  // lead back to the start before the end.
  for (int i = 0; i < 60; ++i) {
    StepFrames(10);
    farthest = std::max(farthest, Ground(merchant->transform().position(), start));
  }
  EXPECT_GT(farthest, 0.5f) << "a few steps";
  EXPECT_LT(farthest, 5.0f) << "about its place";
}

TEST_F(BystanderTest, TheFreedGirlGoesToHerFatherAndStaysAtHisSide) {
  MovePlayer({0, 0, 0});
  auto* girl = Place<Girl>(PathData::Girl1Path, {4, 0, 2});
  auto* father = Place<GirlFather>(PathData::GirlFatherPath, {-4, 0, -4});
  // The offsets differ by 8 and 6, so the two start about 10 units apart, far beyond the 2.6 she
  // must reach later.
  const float apart = Ground(girl->transform().position(), father->transform().position());
  StepFrames(120);
  EXPECT_NEAR(Ground(girl->transform().position(), father->transform().position()), apart, 0.3f) << "held";
  girl->OnSaved(father);
  // Checked before a frame is stepped: the call itself writes the tree's variables.
  EXPECT_TRUE(Variable<bool>(girl, "isSaved"));
  EXPECT_EQ(Variable<qf::Ref<qf::GameObject>>(girl, "FatherEntity").get(), father->gameObject());
  EXPECT_TRUE(logs.Contains("女孩被救 isSaved: true"));
  StepFrames(360);
  EXPECT_LT(Ground(girl->transform().position(), father->transform().position()), 2.6f);
  girl->SeeFather();
  EXPECT_TRUE(Variable<bool>(girl, "isSeeFather"));
  // Moves him about 7 units from his old place, so she has to follow him to pass. The old position
  // would not satisfy the distance below.
  father->transform().SetPosition(home + qf::Vec3(3, 0, -3));
  StepFrames(360);
  EXPECT_LT(Ground(girl->transform().position(), father->transform().position()), 2.1f) << "she keeps at his side";
}

TEST_F(BystanderTest, WithoutATreeTheEventOperationsOnlySaySo) {
  // An object built by hand instead of from a prefab has no behaviour tree. The calls must log an
  // error and return, even with a null father.
  qf::GameObject* object = scene().CreateObject("Bare", &gm().characterParent->transform());
  auto* bare = object->AddComponent<Girl>();
  StepFrames(1);
  bare->BehaviorTreeFinish();
  bare->OnSaved(nullptr);
  bare->SeeFather();
  EXPECT_TRUE(
      logs.Contains(qf::LogLevel::Error, "BehaviorTreeFinish: the neutral character 'Bare' has no behaviour tree"));
  EXPECT_TRUE(logs.Contains(qf::LogLevel::Error, "Girl.OnSaved: the neutral character 'Bare' has no behaviour tree"));
  EXPECT_TRUE(logs.Contains(qf::LogLevel::Error, "Girl.SeeFather: the neutral character 'Bare' has no behaviour tree"));
  EXPECT_FALSE(bare->forwardContacts) << "no weapon reaches a bystander";
  EXPECT_EQ(bare->characterCamp, CharacterCamp::neutrality);
}

TEST_F(BystanderTest, AFriendAnnouncesTheHitsItTakes) {
  qf::GameObject* object = scene().CreateObject("Ally", &gm().characterParent->transform());
  auto* ally = object->AddComponent<FriendO>();
  std::vector<Character*> hurt;
  const CallBack<Character*> onHurt([&hurt](Character* c) { hurt.push_back(c); });
  EventCenter::AddListener(EventName::hurt, onHurt);
  // No frame is stepped before the check, so the announcement has to happen inside the call. The
  // listener holds a reference to a local vector and is removed before that goes out of scope.
  ally->OnHurt();
  EventCenter::RemoveListener(EventName::hurt, onHurt);
  EXPECT_EQ(hurt, (std::vector<Character*>{ally}));
  EXPECT_EQ(ally->characterCamp, CharacterCamp::friend_);
}

TEST_F(BystanderTest, AVillagerEatsAndSleepsAboutEveryFiveSecondsAndStartsAfreshWhenEnabledAgain) {
  auto* head = Place<NeutralityO>(PathData::VillageHeadPath, {6, 0, 6});
  auto* villager = head->GetComponent<Villager>();
  ASSERT_NE(villager, nullptr);
  auto* animator = head->GetComponent<qf::Animator>();
  // One frame at 60 a second takes about 0.017 off, leaving 4.983, which is inside the tolerance.
  EXPECT_NEAR(villager->mSatiation, 5.0f, 0.02f) << "5 when enabled, a frame ago";
  StepFrames(281);  // 4.7 s
  EXPECT_FALSE(animator->GetBool("eat"));
  // With the frame from placing, this makes 294 frames, or 4.9 s. The flags must rise between 4.7
  // and 4.9 s.
  StepFrames(12);
  EXPECT_TRUE(animator->GetBool("eat"));
  EXPECT_TRUE(animator->GetBool("sleep")) << "both run down together";
  // A value this high straight after running down shows that the need was refilled when the meal
  // began.
  EXPECT_GT(villager->mSatiation, 4.5f);
  StepFrames(96);  // 1.6 s
  EXPECT_FALSE(animator->GetBool("eat"));
  EXPECT_FALSE(animator->GetBool("sleep"));
  villager->SetEnabled(false);
  StepFrames(30);
  const float paused = villager->mSatiation;
  StepFrames(30);
  EXPECT_FLOAT_EQ(villager->mSatiation, paused) << "no tick while disabled";
  villager->SetEnabled(true);
  // Compared before a frame is stepped, so enabling must itself restore both values rather than
  // leave it to the next tick.
  EXPECT_FLOAT_EQ(villager->mSatiation, 5.0f);
  EXPECT_FLOAT_EQ(villager->mFatigue, 5.0f);
  StepFrames(30);
  // Half a second at one unit a second leaves 4.5. A second tick running alongside after the
  // re-enable would leave about 4.0.
  EXPECT_NEAR(villager->mSatiation, 4.5f, 0.05f) << "one tick, not two";
}

}  // namespace
}  // namespace game::test
