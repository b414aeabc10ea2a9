// The event framework: the bus bookkeeping of an event, its award, the creation of a taken bar's
// events, the registry of event classes and the animation operations.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimRegistration.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Shapes.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/combat/Character.h"
#include "game/combat/CombatComponents.h"
#include "game/events/GameEvent.h"
#include "game/events/GameEventRegistry.h"
#include "game/events/LevelGameEvents.h"
#include "game/world/GameEventRules.h"
#include "tests/game_core/GMFixture.h"

namespace game::test {
namespace {

using K = GameEventKind;

// An event that listens to one event of each arity the framework distinguishes.
class SampleEvent : public GameEvent {
 public:
  // The kind is kept aside and copied to gameEventKind in Init, since Init is the step that sets
  // the kind of an event.
  explicit SampleEvent(K kind = K::SaveDog) : kind_(kind) {}
  // The three callbacks take no argument, a pointer and a struct by value. The listeners are added
  // through the event's own functions and not directly on the bus, so that the event can keep
  // account of them.
  void Init() override {
    gameEventKind = kind_;
    ++inits;
    EventCenterAddListener(EventName::win, CallBack<>(this, &SampleEvent::OnWin));
    EventCenterAddListener(EventName::killed, CallBack<Character*>(this, &SampleEvent::OnKilled));
    EventCenterAddListener(EventName::dialogFinish, CallBack<DiaLogData>(this, &SampleEvent::OnDialogFinish));
  }
  // The callbacks are built anew here. Removal therefore depends on equality of object and method,
  // not on passing the same CallBack instance as in Init.
  void End() override {
    EventCenterRemoveListener(EventName::win, CallBack<>(this, &SampleEvent::OnWin));
    EventCenterRemoveListener(EventName::killed, CallBack<Character*>(this, &SampleEvent::OnKilled));
    EventCenterRemoveListener(EventName::dialogFinish, CallBack<DiaLogData>(this, &SampleEvent::OnDialogFinish));
  }
  void OnWin() { ++wins; }
  void OnKilled(Character*) { ++kills; }
  void OnDialogFinish(DiaLogData) { ++dialogs; }
  // Removes a listener it never added.
  void RemoveStranger() { EventCenterRemoveListener(EventName::dead, CallBack<>(this, &SampleEvent::OnWin)); }

  // Counts the calls of Init, so a test can tell whether CreateGameEvents initialised an event
  // exactly once.
  int inits = 0;
  int wins = 0;
  int kills = 0;
  int dialogs = 0;

 private:
  K kind_;
};

class GameEventTest : public GMFixture {
 protected:
  // A search limited to position 0 counts the lines that begin with the prefix and ignores those
  // that contain it further on.
  size_t LinesStartingWith(const std::string& prefix) const {
    size_t n = 0;
    for (const auto& l : logs.lines()) n += l.text.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }
};

TEST_F(GameEventTest, EndRemovesExactlyTheEventsListenersAndASecondEndChangesNothing) {
  int others = 0;
  // Kept in a variable so that the same callback can be removed at the end. The bus is static and
  // outlives the test, while the lambda refers to a local counter.
  const CallBack<> otherWin([&others] { ++others; });
  EventCenter::AddListener(EventName::win, otherWin);

  SampleEvent event;
  event.Init();
  EXPECT_EQ(event.heldListenerCount(), 3u);
  // The foreign listener and the event's own one.
  EXPECT_EQ(EventCenter::ListenerCount(EventName::win), 2u);
  EventCenter::Broadcast(EventName::win);
  // The cast gives the null its type: a plain nullptr would be broadcast as std::nullptr_t, which
  // is not what the listener takes. SampleEvent ignores the argument.
  EventCenter::Broadcast(EventName::killed, static_cast<Character*>(nullptr));
  EXPECT_EQ(event.wins, 1);
  EXPECT_EQ(event.kills, 1);

  event.End();
  EXPECT_EQ(event.heldListenerCount(), 0u);
  EXPECT_EQ(EventCenter::ListenerCount(EventName::win), 1u);
  // Once the last listener of a name is removed, the bus drops the name's entry altogether. For
  // win the entry stays because of the foreign listener.
  EXPECT_FALSE(EventCenter::HasEntry(EventName::killed));
  EXPECT_FALSE(EventCenter::HasEntry(EventName::dialogFinish));
  EXPECT_EQ(LinesStartingWith("列表中没有"), 0u);

  // The second End asks again for all three removals while the event holds none of them.
  event.End();
  EXPECT_EQ(EventCenter::ListenerCount(EventName::win), 1u) << "the other listener of win stays";
  // Only the listener without arguments is reported as missing.
  EXPECT_EQ(LinesStartingWith("列表中没有"), 1u);
  EXPECT_TRUE(logs.Contains(qf::LogLevel::Info, "列表中没有win , CallBack"));
  EXPECT_FALSE(logs.Contains(qf::LogLevel::Warning, "移除监听错误")) << "the bus was never asked";

  EventCenter::Broadcast(EventName::win);
  // The event missed the second broadcast and the foreign listener heard both, so just the event's
  // own callback was removed.
  EXPECT_EQ(event.wins, 1);
  EXPECT_EQ(others, 2);
  EventCenter::RemoveListener(EventName::win, otherWin);
}

TEST_F(GameEventTest, RemovingAListenerTheEventNeverAddedLeavesTheBusAlone) {
  int deaths = 0;
  // Listens to the same name and also without arguments, so a removal that went by name or
  // signature alone would strike this callback.
  const CallBack<> someoneElse([&deaths] { ++deaths; });
  EventCenter::AddListener(EventName::dead, someoneElse);
  SampleEvent event;
  event.RemoveStranger();
  EXPECT_EQ(EventCenter::ListenerCount(EventName::dead), 1u);
  EXPECT_TRUE(logs.Contains(qf::LogLevel::Info, "列表中没有dead , CallBack"));
  EventCenter::RemoveListener(EventName::dead, someoneElse);
}

TEST_F(GameEventTest, AnEventDestroyedWithoutEndingTakesItsListenersWithIt) {
  {
    // Owned by this pointer alone, so leaving the block destroys the event without End. Its
    // destructor must clear the bus, which would otherwise keep callbacks into freed memory.
    auto event = std::make_shared<SampleEvent>();
    event->Init();
    EXPECT_TRUE(EventCenter::HasEntry(EventName::win));
  }
  EXPECT_FALSE(EventCenter::HasEntry(EventName::win));
  EXPECT_FALSE(EventCenter::HasEntry(EventName::killed));
  EXPECT_FALSE(EventCenter::HasEntry(EventName::dialogFinish));
}

// Records the award broadcasts.
struct AwardListeners {
  // The lambdas capture this, so the object must stay where it was constructed; copying or moving
  // it would leave them writing into the old one. Merit is recorded as value and reason joined by
  // a bar, such as "500|" for an empty reason.
  AwardListeners()
      : merit([this](int v, std::string reason) { merits.push_back(std::to_string(v) + "|" + reason); }),
        recover([this](int v) { recovered.push_back(v); }) {
    EventCenter::AddListener(EventName::getContribution, merit);
    EventCenter::AddListener(EventName::recoverHP, recover);
  }
  // The listeners also come off when an assertion leaves the test early, because the removal is in
  // the destructor.
  ~AwardListeners() {
    EventCenter::RemoveListener(EventName::getContribution, merit);
    EventCenter::RemoveListener(EventName::recoverHP, recover);
  }
  CallBack<int, std::string> merit;
  CallBack<int> recover;
  std::vector<std::string> merits;
  std::vector<int> recovered;
};

TEST_F(GameEventTest, AnEventWithNothingToPayOnlyLogsItsRewardLine) {
  gm();
  AwardListeners heard;
  SampleEvent event(K::SaleGoods);
  event.Init();
  // Zero merit, zero hit points and no prop are each passed over: no broadcast and no report
  // window. The log line is written all the same, with the kind that Init has set.
  event.SetAward(0, 0, std::nullopt);
  event.Award();
  event.End();
  EXPECT_TRUE(logs.Contains(qf::LogLevel::Info, "SaleGoods获得任务奖励"));
  EXPECT_TRUE(heard.merits.empty());
  EXPECT_TRUE(heard.recovered.empty());
  EXPECT_TRUE(windows.calls.empty());
}

TEST_F(GameEventTest, TheAwardPaysMeritHitPointsAndThePropIntoTheProfile) {
  // The last report below shows the prop's name, which comes from this table by way of id 31. The
  // table is written before the manager is initialised.
  WriteResource("Json/PropConfig.json",
                R"([{"id": 31, "name": "青龙丹", "sprite": "QingLongDan", "desc": "", "price": 100,
                     "action": "", "isLong": true}])");
  gm().Init();
  // The profile may already own some of this prop, so the test looks at the increase and not at
  // the total.
  const int ownedBefore = gm().GetCharacterData()->ownedPropDic[31];
  AwardListeners heard;
  SampleEvent event(K::SaveDoctor);
  event.Init();
  event.SetAward(500, 200, AwardInfo{31, 1});
  event.Award();
  event.End();

  EXPECT_TRUE(logs.Contains(qf::LogLevel::Info, "SaveDoctor获得任务奖励"));
  EXPECT_EQ(heard.merits, std::vector<std::string>{"500|"});
  EXPECT_EQ(heard.recovered, std::vector<int>{200});
  EXPECT_TRUE(logs.Contains(qf::LogLevel::Info, "获得道具：31"));
  EXPECT_EQ(gm().GetCharacterData()->ownedPropDic[31], ownedBefore + 1);
  // GM's own merit listener reports the merit with an empty reason.
  EXPECT_EQ(gm().contribution, 500);
  // The reports come in a fixed order: merit, hit points, prop.
  EXPECT_EQ(windows.With("report "), (std::vector<std::string>{"获得500功绩", "获得恢复200", "获得道具 青龙丹"}));
  gm().ResetInit();
}

// A registry with classes for the kinds given.
GameEventRegistry RegistryWith(const std::vector<K>& kinds) {
  GameEventRegistry registry;
  // The kind is captured by value, because the factory is called long after the loop variable is
  // gone.
  for (K kind : kinds) registry.Register(kind, [kind] { return std::make_shared<SampleEvent>(kind); });
  return registry;
}

// The kinds are requested in another order than they were registered, and the events must follow
// the request. MoreLiquor, which is merely left in the residue, must not become an event.
TEST_F(GameEventTest, ATakenBarsKindsBecomeInitialisedEventsWithTheirAwardsInOrder) {
  const GameEventRegistry registry = RegistryWith({K::SaveDog, K::ShanZeiElite, K::SaleGoods});
  std::vector<K> residue = {K::MoreLiquor};
  const auto events = CreateGameEvents(registry, {K::ShanZeiElite, K::SaleGoods, K::SaveDog}, residue, std::nullopt);
  ASSERT_EQ(events.size(), 3u);
  const std::vector<std::tuple<K, int, int>> expected = {
      {K::ShanZeiElite, 400, 100}, {K::SaleGoods, 0, 0}, {K::SaveDog, 600, 0}};
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i]->gameEventKind, std::get<0>(expected[i]));
    EXPECT_EQ(events[i]->awardContribution(), std::get<1>(expected[i]));
    EXPECT_EQ(events[i]->awardHP(), std::get<2>(expected[i]));
    EXPECT_FALSE(events[i]->awardProp());
    // The cast is valid because RegistryWith creates nothing but SampleEvent objects.
    EXPECT_EQ(static_cast<SampleEvent&>(*events[i]).inits, 1);
  }
  // Each of the three events listens to win, so all of them are on the bus at the same time.
  EXPECT_EQ(EventCenter::ListenerCount(EventName::win), 3u);
  for (const auto& e : events) e->End();
}

// The residue is rebuilt for each seed, because the creation removes the shop kinds and the chosen
// carrier from it.
TEST_F(GameEventTest, GetPropBecomesOneEventOfAnotherKindPayingThePropAndItsHitPointsAndNoMerit) {
  const GameEventRegistry registry = RegistryWith(
      {K::SaveDoctor, K::FightOvermatch, K::SaveDog, K::SaveMerchant, K::DespoiTtreasury, K::SaleGoods, K::BestBook});
  std::map<K, int> carriers;
  for (std::uint32_t seed = 0; seed < 60; ++seed) {
    qf::Random::InitState(seed);
    std::vector<K> residue = {K::SaleGoods, K::BestBook,     K::SaveDoctor,     K::FightOvermatch,
                              K::SaveDog,   K::SaveMerchant, K::DespoiTtreasury};
    const auto events = CreateGameEvents(registry, {K::GetProp}, residue, AwardInfo{34, 1});
    ASSERT_EQ(events.size(), 1u);
    const GameEvent& carrier = *events[0];
    EXPECT_TRUE(CanCarryProp(carrier.gameEventKind)) << GameEventKindName(carrier.gameEventKind);
    // A carrier gives up its own award: SaveDog normally pays 600 merit and no hit points, but as
    // a carrier 0 merit, 100 hit points and the prop.
    EXPECT_EQ(carrier.awardContribution(), 0);
    EXPECT_EQ(carrier.awardHP(), PropCarrierHP(carrier.gameEventKind));
    EXPECT_EQ(carrier.awardProp(), (AwardInfo{34, 1}));
    ++carriers[carrier.gameEventKind];
    for (K k : residue) EXPECT_TRUE(CanCarryProp(k)) << "the shop kinds left the residue";
    events[0]->End();
  }
  // Seven kinds are registered, and the two shop kinds among them cannot carry a prop, which
  // leaves five.
  EXPECT_EQ(carriers.size(), 5u) << "every carrier kind can be drawn";
  // The carriers' hit points for a prop.
  EXPECT_EQ(PropCarrierHP(K::SaveDoctor), 200);
  EXPECT_EQ(PropCarrierHP(K::DespoiTtreasury), 0);
}

// Two of the three kinds fail without stopping the rest. ChasePlayer has no class; GetProp finds a
// lone shop kind in the residue. SaveDog has a class but is not in the residue, so it cannot step
// in as the carrier and yields just its own event.
TEST_F(GameEventTest, KindsWithoutAClassAndAGetPropWithoutACarrierMakeNoEvent) {
  const GameEventRegistry registry = RegistryWith({K::SaveDog});
  std::vector<K> residue = {K::SaleGoods};
  const auto events = CreateGameEvents(registry, {K::ChasePlayer, K::GetProp, K::SaveDog}, residue, AwardInfo{30, 1});
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]->gameEventKind, K::SaveDog);
  EXPECT_TRUE(logs.Contains(qf::LogLevel::Warning, "ChasePlayer has no class"));
  EXPECT_TRUE(logs.Contains(qf::LogLevel::Warning, "GetProp found no event to carry its prop"));
  events[0]->End();
}

// Registering none, GetProp or a kind twice throws, whereas creating a kind without a class
// returns null. Callers of Create therefore have to check the result.
TEST_F(GameEventTest, TheRegistryRefusesKindsWithoutAClassOfTheirOwnAndSecondClasses) {
  GameEventRegistry registry;
  auto make = [] { return std::make_shared<SampleEvent>(); };
  EXPECT_THROW(registry.Register(K::none, make), std::invalid_argument);
  EXPECT_THROW(registry.Register(K::GetProp, make), std::invalid_argument);
  registry.Register(K::SaveGirlEvent, make);
  EXPECT_THROW(registry.Register(K::SaveGirlEvent, make), std::invalid_argument);
  EXPECT_TRUE(registry.HasClass(K::SaveGirlEvent));
  EXPECT_FALSE(registry.HasClass(K::SaveDog));
  EXPECT_EQ(registry.Create(K::SaveDog), nullptr);
  EXPECT_NE(registry.Create(K::SaveGirlEvent), nullptr);
}

TEST_F(GameEventTest, VoiceClipsAreNamedByClassAndLineAndMissingOnesGiveNoVoice) {
  // Four bytes are no playable sound; that the file exists is enough for a path. The path comes
  // back without the extension, and a missing clip gives an empty string.
  WriteResource("AudioClip/GameEvent/SaveDogEvent_0.wav", "RIFF");
  EXPECT_EQ(GameEvent::VoiceClipPath("SaveDogEvent", 0), "AudioClip/GameEvent/SaveDogEvent_0");
  EXPECT_EQ(GameEvent::VoiceClipPath("SaveDogEvent", 1), "");
}

// A character whose animation state machine turns the event operations into states.
class EventAnimationTest : public GMFixture {
 protected:
  EventAnimationTest() {
    qf::ComponentRegistry& registry = qf::ComponentRegistry::Instance();
    qf::RegisterPhysicsComponents(registry);
    qf::RegisterAnimComponents(registry);
    RegisterCombatComponents(registry);
  }
  // Builds the character with its animator either on its own object or on a child named Model,
  // because the animation operations have to find it in both places.
  Character* Villager(bool animatorBelow) {
    qf::GameObject* g = scene().CreateObject("Villager");
    // Nothing lies beneath the villager, so gravity is turned off to keep him from falling while
    // frames are stepped.
    g->AddComponent<qf::Rigidbody>()->useGravity = false;
    g->AddComponent<qf::CapsuleCollider>();
    qf::GameObject* holder = animatorBelow ? scene().CreateObject("Model", &g->transform()) : g;
    animator = holder->AddComponent<qf::Animator>();
    // Thank and Menace are triggers with transitions from any state and no blending, so firing one
    // leads straight to its state. State is a plain number that no transition uses, so the tests
    // read it back directly.
    animator->SetController(qf::AnimatorController::FromJson(nlohmann::json::parse(R"({
      "parameters": [ {"name": "State", "type": "int"}, {"name": "Thank", "type": "trigger"},
                      {"name": "Menace", "type": "trigger"} ],
      "clips": { "Still": { "length": 1.0, "loop": true } },
      "layers": [ { "defaultState": "Idle", "states": [
        { "name": "Idle", "clip": "Still" }, { "name": "Thank", "clip": "Still" }, { "name": "Menace", "clip": "Still" } ],
        "anyStateTransitions": [
          { "to": "Thank", "duration": 0, "conditions": [ { "parameter": "Thank", "mode": "if" } ] },
          { "to": "Menace", "duration": 0, "conditions": [ { "parameter": "Menace", "mode": "if" } ] } ] } ]
    })"),
                                                             "Villager"));
    // Added last, when the body, the collider and the animator are already in place.
    return g->AddComponent<Character>();
  }
  qf::Animator* animator = nullptr;
};

TEST_F(EventAnimationTest, IdleAndFearSetTheStateThankAndMenacePlayTheirStates) {
  for (bool below : {false, true}) {
    Character* villager = Villager(below);
    StepFrames(2);
    // Fear comes before idle on purpose: State starts at 0, so checking idle first would pass even
    // if the call did nothing.
    GameEvent::SetCharacterFearAnimation(*villager);
    EXPECT_EQ(animator->GetInteger("State"), 1);
    GameEvent::SetCharacterIdleAnimation(*villager);
    EXPECT_EQ(animator->GetInteger("State"), 0);
    GameEvent::SetCharacterThankAnimation(*villager);
    // A trigger is acted on when the animator updates, so frames have to pass before the current
    // state is read.
    StepFrames(2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Thank")) << (below ? "below" : "own");
    // Called while Thank is still the current state, which shows that the any-state transition
    // leaves it too.
    GameEvent::SetCharacterMenaceAnimation(*villager);
    StepFrames(2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Menace")) << (below ? "below" : "own");
    // The villager is removed before the next round creates another of the same name with the
    // animator in the other place.
    scene().Destroy(villager->gameObject());
    StepFrames(1);
  }
}

}  // namespace
}  // namespace game::test
