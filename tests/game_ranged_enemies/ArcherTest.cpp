// The archer: drawing an arrow into the hand, shooting it at the point 20 units ahead at chest
// height, what it tells its tree of a hit, and its death.

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/combat/Arrow.h"
#include "game/combat/Weapon.h"
#include "tests/game_ranged_enemies/RangedFixture.h"

namespace game::test {
namespace {

// Each test calls the archer's handlers by hand (OnPrePareShoot, OnShoot, HurtDetection, Dead) and
// checks what they leave in the scene, the behaviour tree and the log. SetUpArcher has to come
// first: building the archer also fills the fixture's hand, tree and root, and PlayerAgainst then
// adds the player and sword and runs a frame. An arrow passes from the archer's own reference,
// while in hand, to free flight under the root, so tests take its pointer before shooting.
// StepFrames moves time on wherever flight, damage or removal is checked.
class ArcherTest : public RangedFixture {
 protected:
  // The archer at (1, 0, 2) facing +x, the player beside its line of fire.
  void SetUpArcher(float playerHeight = 0.0f) {
    // A yaw of 90 degrees turns the default +z facing to +x. The archer must exist before
    // PlayerAgainst, which puts it in the player's opponent list.
    archer = Archer(qf::Vec3(1.0f, 0.0f, 2.0f), 90.0f);
    PlayerAgainst(archer, qf::Vec3(6.0f, playerHeight, -3.0f));
  }
  std::vector<Arrow*> Arrows() { return scene().FindObjectsOfType<Arrow>(true); }

  EnemyArcher* archer = nullptr;
};

TEST_F(ArcherTest, ItsTreeLearnsTheTargetAndHitPointsAndItKnowsItsOpponents) {
  SetUpArcher();
  // The tree hands back a pointer to the stored value, so these checks see what the archer wrote
  // into the variables the fixture declared by name and type.
  EXPECT_EQ(tree->GetVariableValue<qf::Ref<qf::GameObject>>("TargetEntity")->get(), player->gameObject());
  EXPECT_EQ(*tree->GetVariableValue<float>("HP"), archer->HP);
  EXPECT_EQ(tree->GetVariableValue<qf::Ref<EnemyC>>("MyCharacter")->get(), archer);
  ASSERT_EQ(archer->nearllyOppsizeCharacter.size(), 1u);
  EXPECT_EQ(archer->nearllyOppsizeCharacter[0].get(), player);
  EXPECT_EQ(archer->onCollisionEnter.Count(), 0u) << "an archer does not watch for falls";
  EXPECT_EQ(archer->onCollisionExit.Count(), 0u);
}

TEST_F(ArcherTest, ADrawnArrowSitsInTheRightHandHarmless) {
  SetUpArcher();
  archer->OnPrePareShoot(0);
  Arrow* arrow = archer->arrow.get();
  ASSERT_NE(arrow, nullptr);
  const qf::Transform& t = arrow->transform();
  EXPECT_EQ(t.parent(), &hand->transform());
  EXPECT_EQ(t.localPosition(), qf::Vec3(0.64f, -0.03f, -0.063f));
  const qf::Quat expected = qf::EulerDegrees(173.0f, -87.7f, 0.0f);
  // A quaternion and its negative are the same rotation, hence the absolute value. A dot product
  // above 0.99999 allows a difference of about half a degree.
  EXPECT_GT(std::abs(glm::dot(t.localRotation(), expected)), 0.99999f);
  EXPECT_EQ(t.localScale(), qf::Vec3(0.3f));
  // Arrow and collider both stay off in the hand; OnShoot is what turns them on.
  EXPECT_FALSE(arrow->enabled());
  EXPECT_FALSE(arrow->GetComponent<qf::Collider>()->enabled());
}

TEST_F(ArcherTest, DrawingAgainWithoutShootingKeepsOneArrowInHand) {
  SetUpArcher();
  archer->OnPrePareShoot(0);
  archer->OnPrePareShoot(0);
  StepFrames(1, kStep);
  // Either reusing the first arrow or replacing it passes, as long as one arrow is left in the
  // scene and in the hand after a frame.
  EXPECT_EQ(Arrows().size(), 1u);
  EXPECT_EQ(hand->transform().children().size(), 1u);
}

struct AimCase {
  const char* name;
  float playerHeight;
};

class ArcherAimTest : public ArcherTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(ArcherAimTest, TheArrowFliesToTwentyUnitsAheadAtChestHeight) {
  SetUpArcher(GetParam().playerHeight);
  // The archer stands at x = 1 and faces +x, so 20 units ahead is x = 21, with y = 1 above its
  // feet and z unchanged at 2.
  const qf::Vec3 aim(1.0f + 20.0f, 1.0f, 2.0f);
  EXPECT_LT(glm::length(archer->AimPoint() - aim), 1e-4f) << "whatever the player's height";
  archer->OnPrePareShoot(0);
  // Taken now because OnShoot empties archer->arrow.
  Arrow* arrow = archer->arrow.get();
  ASSERT_NE(arrow, nullptr);
  archer->OnShoot(0);
  EXPECT_FALSE(archer->arrow) << "it left the hand";
  EXPECT_EQ(arrow->transform().parent(), &root->transform()) << "it flies under the archer's parent";
  EXPECT_TRUE(arrow->enabled());
  EXPECT_TRUE(arrow->GetComponent<qf::Collider>()->enabled());
  EXPECT_EQ(arrow->gameObject()->tag, "EnemyAttack");
  EXPECT_EQ(arrow->effectIndex, EnemyArcher::kArrowEffect);
  EXPECT_EQ(arrow->character.get(), archer);
  EXPECT_TRUE(arrow->IsHurtSwitchOpen(*player));

  // The Ref turns false once the arrow is destroyed, whereas the raw pointer would dangle, so
  // everything after the flight goes through it.
  const qf::Ref<Arrow> flying(arrow);
  // The cast drops any part step. The arrow must still exist here, close to the aim point, and be
  // gone ten steps later, which pins the length of its flight from both sides.
  StepFrames(static_cast<int>(2.9f / kStep), kStep);
  ASSERT_TRUE(flying);
  EXPECT_LT(glm::length(flying->transform().position() - aim), 1.0f);
  StepFrames(10, kStep);
  EXPECT_FALSE(flying) << "gone at the end of its flight";
}

// The heights lie at, above and below the archer's own ground level of 0. The last argument turns
// each case's name into the test's suffix, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(PlayerHeights, ArcherAimTest,
                         ::testing::Values(AimCase{"OnTheGround", 0.0f}, AimCase{"High", 4.0f}, AimCase{"Low", -2.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArcherTest, ShootingWithoutAnArrowInHandShootsNothing) {
  SetUpArcher();
  archer->OnShoot(0);
  StepFrames(1, kStep);
  EXPECT_TRUE(Arrows().empty());
}

TEST_F(ArcherTest, AHitTellsTheTreeMyEventAndIsLoggedInOrder) {
  SetUpArcher();
  std::vector<std::string> heard;
  tree->RegisterEvent("MyEvent", this, [&](const qf::TreeEventArgs&) { heard.push_back("MyEvent"); });
  tree->RegisterEvent("Hurt", this, [&](const qf::TreeEventArgs&) { heard.push_back("Hurt"); });
  Window(player, 1, 1.5f);
  // Drops what set-up logged, so the lines compared below come from the hit alone.
  logs.Clear();
  archer->HurtDetection(sword);
  // Hurt is registered as well, so this also proves that the archer does not send it.
  EXPECT_EQ(heard, (std::vector<std::string>{"MyEvent"}));
  EXPECT_TRUE(*tree->GetVariableValue<bool>("isListenEvent"));
  std::vector<std::string> lines;
  // rfind with position 0 matches only at the start of the line, so it works as a prefix test.
  for (const auto& line : logs.lines())
    if (line.text.rfind("执行", 0) == 0) lines.push_back(line.text);
  EXPECT_EQ(lines, (std::vector<std::string>{"执行SendHurtForTree", "执行Onhurt"}));
  // The handlers hold a reference to the local list, so they are removed before it goes out of
  // scope.
  tree->UnregisterEvent("MyEvent", this);
  tree->UnregisterEvent("Hurt", this);
}

TEST_F(ArcherTest, AnArrowSentBackByThePlayerHurtsTheArcher) {
  SetUpArcher();
  player->GetNearllyOppsizeCharacter({qf::Ref<Character>(archer)}, Character::GetCharacterMethod::create);
  archer->OnPrePareShoot(0);
  Arrow* arrow = archer->arrow.get();
  archer->OnShoot(0);
  StepFrames(5, kStep);
  // A parry hands the arrow to the player and sends it back where it came from.
  arrow->Init(GM::Instance()->effectAttackDataList.at(EnemyArcher::kArrowEffect), player);
  // The archer's position is at its feet; one unit up is the middle of its two-unit capsule.
  arrow->Ejection(archer->transform().position() + qf::kUp, &root->transform());
  EXPECT_EQ(arrow->gameObject()->tag, "PlayerAttack");
  const float before = archer->HP;
  // Worked out before the hit with the archer's own armour formula. The exact comparison below
  // then holds only if the arrow hurts it once.
  const float damage = static_cast<float>(archer->ArmorDamageFunction(arrow->power));
  StepFrames(static_cast<int>(3.0f / kStep), kStep);  // it sticks in the archer and is gone a second later
  // With zero damage the HP check would pass even if the arrow missed.
  EXPECT_GT(damage, 0.0f);
  EXPECT_EQ(archer->HP, before - damage);
}

TEST_F(ArcherTest, ItsDeathLeavesAWeaponColliderAlone) {
  SetUpArcher();
  qf::GameObject* bow = scene().CreateObject("Bow", &archer->transform());
  auto* box = bow->AddComponent<qf::BoxCollider>();
  box->isTrigger = true;
  archer->weapon = bow->AddComponent<Weapon>();
  // Has to exist before Dead, or it would miss the kill.
  KilledRecorder killed;
  archer->Dead();
  StepFrames(1, kStep);
  EXPECT_NE(bow->GetComponent<qf::Collider>(), nullptr);
  EXPECT_TRUE(archer->isDead());
  EXPECT_FALSE(archer->enabled());
  ASSERT_EQ(killed.killed.size(), 1u);
  EXPECT_EQ(killed.killed[0].get(), archer);
}

}  // namespace
}  // namespace game::test
