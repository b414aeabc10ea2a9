// Contact forwarding, the handler lists, melee hit colliders and the operations clips call by name.

#include <gtest/gtest.h>

#include "engine/resources/ComponentRegistry.h"
#include "game/combat/AttackSite.h"
#include "tests/game_combat/CombatFixture.h"

namespace game::test {
namespace {

using HurtType = Character::HurtType;

// Counts the contacts a handler receives.
class ContactCounter : public qf::Component {
 public:
  // Separate counts tell one lasting contact, with one enter and many stays, from a contact that
  // keeps starting again.
  int enters = 0, stays = 0, exits = 0;
  void Enter(qf::Collider*) { ++enters; }
  void Stay(qf::Collider*) { ++stays; }
  void Exit(qf::Collider*) { ++exits; }
};

// These tests attach handlers to a fighter's trigger lists and then move the fighter in and out of
// the blade's reach. The contacts come from the physics steps, not from direct calls.
class ContactForwardingTest : public CombatFixture {};

TEST_F(ContactForwardingTest, TriggerContactsReachTheListsEveryPhysicsStep) {
  SetUpDuel();
  victim->transform().SetPosition(qf::Vec3(0.0f, 0.0f, 20.0f));  // out of reach while listening starts
  // These steps let the contact from the duel's set-up end, so the move back into reach produces a
  // fresh enter that the counter can hear.
  StepFrames(2, kStep);
  victim->transform().SetPosition(qf::Vec3(0.0f, 0.0f, 1.5f));
  auto* counter = victim->gameObject()->AddComponent<ContactCounter>();
  using T = Character::SetTriggerType;
  victim->TriggerAdd(T::Enter, Character::TriggerHandler(counter, &ContactCounter::Enter));
  victim->TriggerAdd(T::Stay, Character::TriggerHandler(counter, &ContactCounter::Stay));
  victim->TriggerAdd(T::Exit, Character::TriggerHandler(counter, &ContactCounter::Exit));
  StepFrames(10, kStep);
  EXPECT_EQ(counter->enters, 1);
  // Ten steps must give at least nine stays, which leaves open whether the step that reports the
  // enter also reports a stay.
  EXPECT_GE(counter->stays, 9);
  EXPECT_EQ(counter->exits, 0);
  victim->transform().SetPosition(qf::Vec3(0.0f, 0.0f, 20.0f));
  StepFrames(3, kStep);
  EXPECT_EQ(counter->exits, 1);

  // Removed handlers hear nothing more.
  const int stays = counter->stays;
  // Removal works with a newly built handler for the same object and method, so a caller does not
  // have to keep the one it added.
  victim->TriggerRemove(T::Stay, Character::TriggerHandler(counter, &ContactCounter::Stay));
  victim->transform().SetPosition(qf::Vec3(0.0f, 0.0f, 1.5f));
  StepFrames(5, kStep);
  EXPECT_EQ(counter->stays, stays);
  // The enter handler is still listed and hears the second contact. This proves that the contact
  // took place and that the stay count stood still because of the removal.
  EXPECT_EQ(counter->enters, 2);
}

TEST_F(ContactForwardingTest, AFighterThatDoesNotForwardIsNeverHitThroughItsLists) {
  SetUpDuel();
  victim->forwardContacts = false;
  victim->results.clear();
  // The window is open and the blade is within reach, so only the missing forwarding keeps the
  // victim unhurt.
  Window(attacker, 1, 1.0f);
  StepFrames(5, kStep);
  EXPECT_TRUE(victim->results.empty());
  EXPECT_FLOAT_EQ(victim->HP, 100.0f);
}

TEST(HandlerListTest, AHandlerMayRemoveItselfWhileTheListRuns) {
  CallBackList<int> list;
  std::vector<int> calls;
  CallBack<int> once([&](int v) { calls.push_back(v); });
  CallBack<int> selfRemoving;
  // The lambda captures the variable by reference because it needs the finished handler to remove
  // itself, and that handler is assigned only after the lambda exists.
  selfRemoving = CallBack<int>([&](int v) {
    calls.push_back(-v);
    list.Remove(selfRemoving);
  });
  list.Add(selfRemoving);
  list.Add(once);
  list.Invoke(1);
  list.Invoke(2);
  // The first run calls both handlers, giving -1 and 1: removing the first one must not skip the
  // one behind it. The second run reaches only the handler that stayed, giving 2.
  EXPECT_EQ(calls, (std::vector<int>{-1, 1, 2}));
  EXPECT_EQ(list.Count(), 1u);
  list.Remove(selfRemoving);  // not there any more: ignored
  EXPECT_EQ(list.Count(), 1u);
}

class MeleeColliderTest : public CombatFixture {};

TEST_F(MeleeColliderTest, AWeaponFindsItsWielderOnItsParents) {
  TestFighter* hero = Fighter("Hero", "Player", qf::Vec3(0.0f));
  qf::GameObject* hand = scene().CreateObject("Hand", &hero->transform());
  qf::GameObject* sword = scene().CreateObject("Sword", &hand->transform());
  // The collider is added before the weapon so that the weapon has one to find. The wielder is two
  // levels up, which shows that the search goes beyond the direct parent.
  auto* box = sword->AddComponent<qf::BoxCollider>();
  auto* weapon = sword->AddComponent<Weapon>();
  EXPECT_EQ(weapon->character.get(), hero);
  EXPECT_EQ(weapon->myCollider.get(), box);
  EXPECT_EQ(Character::AttackerOf(box), hero);
}

TEST_F(MeleeColliderTest, AnAttackSiteIsOffUntilOpened) {
  TestFighter* hero = Fighter("Hero", "Player", qf::Vec3(0.0f));
  qf::GameObject* foot = scene().CreateObject("Foot", &hero->transform());
  auto* box = foot->AddComponent<qf::BoxCollider>();
  box->isTrigger = true;
  auto* site = foot->AddComponent<AttackSite>();
  // Adding the site is enough to switch the collider off, so a foot or fist does no harm until a
  // clip opens it.
  EXPECT_FALSE(box->enabled());
  EXPECT_FALSE(site->IsOpen());
  site->OpenTrigger();
  EXPECT_TRUE(box->enabled());
  site->CloseTrigger();
  EXPECT_FALSE(box->enabled());
}

TEST_F(MeleeColliderTest, AKickSiteHitsThroughTheSameSwitch) {
  SetUpDuel();
  blade->SetEnabled(false);  // only the foot reaches the victim
  qf::GameObject* foot = scene().CreateObject("Foot", &attacker->transform());
  // The victim is hurt only by colliders tagged with its opposing weapon tag, so the foot needs
  // the same tag as the blade.
  foot->tag = "PlayerWeapons";
  foot->transform().SetLocalPosition(qf::Vec3(0.0f, 0.0f, 1.2f));
  auto* box = foot->AddComponent<qf::BoxCollider>();
  box->isTrigger = true;
  auto* site = foot->AddComponent<AttackSite>();
  // A kick passes two gates: the attacker's window for this victim and the site's collider. The
  // window alone gives no hit in five steps; once the site opens, ten steps give exactly one,
  // because the hit closes the attacker's entry for the victim.
  Window(attacker, 1, 1.0f);
  StepFrames(5, kStep);
  EXPECT_EQ(victim->Count(HurtType::hurt), 0) << "a closed site touches nothing";
  site->OpenTrigger();
  StepFrames(10, kStep);
  EXPECT_EQ(victim->Count(HurtType::hurt), 1);
}

class ClipOperationTest : public CombatFixture {};

TEST_F(ClipOperationTest, AttackClipsReachTheFighterByOperationName) {
  SetUpDuel();
  const qf::ComponentRegistry& registry = qf::ComponentRegistry::Instance();
  // A clip event carries its values in general-purpose parameters. Here the integer becomes the
  // damage effect, and the window opens for the victim as it would after a direct call.
  qf::OperationArgs open;
  open.intParameter = 2;
  open.floatParameter = 0.5f;
  EXPECT_EQ(registry.SendMessage(*attacker->gameObject(), "DamageDetermineSwitch", open), 1);
  EXPECT_EQ(attacker->damageEffect, 2);
  EXPECT_TRUE(SwitchOpen(attacker, victim));

  EXPECT_EQ(registry.SendMessage(*attacker->gameObject(), "OpenBati"), 1);
  EXPECT_TRUE(attacker->isBati);
  EXPECT_EQ(registry.SendMessage(*attacker->gameObject(), "CloseBati"), 1);
  EXPECT_FALSE(attacker->isBati);

  qf::OperationArgs burst;
  burst.stringParameter = "1,0.5,3";
  EXPECT_EQ(registry.SendMessage(*attacker->gameObject(), "AnimationMove", burst), 1);
  // The attacker faces along +z, so the burst shows up in the z component of its velocity.
  EXPECT_NEAR(attacker->rigidbody->velocity().z, 5.0f, 1e-4f);

  EXPECT_EQ(registry.SendMessage(*attacker->gameObject(), "FreezeAnimation"), 1);
  EXPECT_FLOAT_EQ(attacker->animator->speed, 0.3f);

  qf::OperationArgs kinematic;
  // The event has no boolean here, so the integer 1 stands for true.
  kinematic.intParameter = 1;
  EXPECT_EQ(registry.SendMessage(*attacker->gameObject(), "ChangeRigidbodyIsKinematic", kinematic), 1);
  EXPECT_TRUE(attacker->rigidbody->isKinematic);
}

// An override replaces the base operation also when a clip calls it by name.
class CountingFighter : public TestFighter {
 public:
  int windows = 0;
  void DamageDetermineSwitch(const AnimationEvent& e) override {
    ++windows;
    // The override counts and then passes the event on, so the window still opens as it does for
    // any other fighter.
    TestFighter::DamageDetermineSwitch(e);
  }
};

TEST_F(ClipOperationTest, AClipCallsTheSubclassOverride) {
  qf::GameObject* g = scene().CreateObject("Counting");
  auto* f = g->AddComponent<CountingFighter>();
  qf::OperationArgs e;
  e.intParameter = 1;
  // The message names only the operation and the object. If the registered operation were tied to
  // the base version, the count would stay at 0.
  qf::ComponentRegistry::Instance().SendMessage(*g, "DamageDetermineSwitch", e);
  EXPECT_EQ(f->windows, 1);
}

TEST_F(ClipOperationTest, TheWeaponTypesAreRegisteredForTemplates) {
  const qf::ComponentRegistry& registry = qf::ComponentRegistry::Instance();
  EXPECT_TRUE(registry.Has("Weapon"));
  EXPECT_TRUE(registry.Has("AttackSite"));
}

}  // namespace
}  // namespace game::test
