// The player's animation states: which of the HUD's inputs each accepts, the announcement of every
// state entered, the stick movement kept into the sprint only, the sprint's speed, hurt
// resistance, the perfect-block window, death and revival, and the level's clean-up.

#include <functional>
#include <memory>
#include <set>

#include "engine/physics/Shapes.h"
#include "game/core/LevelParticipant.h"
#include "game/core/PlayerResurgence.h"
#include "game/ui/PlayerDeadWindow.h"
#include "tests/game_player/PlayerFixture.h"

namespace game::test {
namespace {

// The state behaviours are tested in two ways: the player's own, fetched with Behaviour<T>() or
// reached by running frames, and separate instances that are entered and left by hand. Entering a
// behaviour subscribes it to the bus and leaving it unsubscribes it, so a separate instance must
// be left before its test ends. Tests that broadcast to a separate instance first call
// OnLevelCleanup, or the player's own states would answer too. Reactions and ClearInputs serve the
// input table, and the frame counts rest on 60 frames a second.
class PlayerStatesTest : public PlayerFixture {
 protected:
  PlayerStatesTest() { player = MakePlayer(); }

  // What each input does to the player's animator, read back after a broadcast.
  struct Reaction {
    const char* input;
    std::function<void()> send;
    std::function<bool(qf::Animator&)> happened;
  };
  // Builds the five inputs with their checks. Each call makes a new button object in the scene,
  // and the attack's lambda keeps a pointer to it, so the scene must outlive the returned list.
  // The skill costs 0, so inner energy cannot refuse it, and it is told from an attack by
  // AttackType 3, as both set the "Attack" trigger.
  std::vector<Reaction> Reactions() {
    auto* holder = scene().CreateObject("Button");
    struct Button : HoldAttackControl {
      void LongPress(bool) override {}
    };
    auto* button = holder->AddComponent<Button>();
    return {
        {"attack", [button] { EventCenter::Broadcast<HoldAttackControl*>(EventName::Attck1BtnDown, button); },
         [](qf::Animator& a) { return a.IsTriggerSet("Attack"); }},
        {"skill", [] { EventCenter::Broadcast<int>(EventName::ReleaseInitiativeSkill, 0); },
         [](qf::Animator& a) { return a.IsTriggerSet("Attack") && a.GetInteger("AttackType") == 3; }},
        {"dodge", [] { EventCenter::Broadcast(EventName::dodge); },
         [](qf::Animator& a) { return a.IsTriggerSet("Dodge"); }},
        {"block", [] { EventCenter::Broadcast<bool>(EventName::block, true); },
         [](qf::Animator& a) { return a.GetBool("IsBlock"); }},
        {"jump", [] { EventCenter::Broadcast(EventName::jump); }, [](qf::Animator& a) { return a.GetBool("Jump"); }},
    };
  }
  // Puts the animator back before an input is sent, because triggers and bools keep their values.
  // Without the reset of AttackType, a skill's leftover 3 would make a later plain attack look
  // like a skill.
  void ClearInputs() {
    for (const char* t : {"Attack", "Dodge"}) player->animator->ResetTrigger(t);
    player->animator->SetBool("IsBlock", false);
    player->animator->SetBool("Jump", false);
    player->animator->SetInteger("AttackType", 0);
  }
};

// The behaviours, instantiated by their registered names and entered on the player's animator
// (the player's own ones are left), accept exactly their inputs.
TEST_F(PlayerStatesTest, EachStateAcceptsExactlyItsInputs) {
  struct Case {
    const char* behaviour;
    std::set<std::string> accepts;
  };
  const Case cases[] = {
      {"IdleAnimationState", {"attack", "skill", "dodge", "block", "jump"}},
      {"RunAnimationState", {"attack", "skill", "dodge", "block", "jump"}},
      {"SprintAnimationState", {"attack", "skill", "dodge", "block", "jump"}},
      {"AttackAnimationState", {"attack", "dodge", "block"}},
      {"ChargeAnimationState", {"dodge"}},
      {"BlockAnimationState", {"block"}},
      {"PerfectBlockAnimationState", {"attack", "dodge"}},
      {"DodgeAnimationState", {"attack", "dodge", "block"}},
      {"DetectAnimationState", {}},
      {"HurtAnimationState", {"block"}},
      {"FlickAnimationState", {}},
      {"UnbalanceAnimationState", {}},
      {"InvincibleAnimationState", {}},
      {"JumpAnimationState", {"attack", "dodge", "block"}},
      {"StrainAnimationState", {}},
      {"DeadAnimationState", {}},
  };
  // The player's own behaviours stop listening: only the one under test hears the bus.
  player->OnLevelCleanup(gm());
  // Inner energy and the dodge's energy are supplied up front, so that a refused input can be put
  // down to the state.
  player->ZhenQi = 10;
  player->dodgeEvergyCurrent = 3.0f;
  for (const Case& c : cases) {
    std::unique_ptr<qf::StateMachineBehaviour> made = qf::StateMachineBehaviourRegistry::Instance().Create(c.behaviour);
    // The cast gives null both for an unregistered name and for a behaviour of another base, so
    // the assertion below covers both.
    auto* behaviour = dynamic_cast<MyStateMachineBehaviour*>(made.get());
    ASSERT_NE(behaviour, nullptr) << c.behaviour;
    behaviour->OnStateMachineEnter(*player->animator, 0);
    for (const Reaction& r : Reactions()) {
      ClearInputs();
      r.send();
      // The comparison works both ways: an accepted input must change the animator and any other
      // must not. For BlockAnimationState, "block" has to set IsBlock and "dodge" has to leave its
      // trigger unset.
      EXPECT_EQ(r.happened(*player->animator), c.accepts.count(r.input) == 1) << c.behaviour << " / " << r.input;
    }
    behaviour->OnStateMachineExit(*player->animator, 0);
    ClearInputs();
    // After the exit the inputs are sent one after another without clearing, since none of them
    // should leave a mark now.
    for (const Reaction& r : Reactions()) r.send();
    EXPECT_FALSE(player->animator->IsTriggerSet("Dodge") || player->animator->GetBool("IsBlock"))
        << c.behaviour << " left its sub-machine and still listens";
  }
}

TEST_F(PlayerStatesTest, WhileDeadOnlyARevivalReachesThePlayerAndItStandsAtFullHeightAgain) {
  auto dead = std::make_unique<DeadAnimationState>();
  player->OnLevelCleanup(gm());
  int deaths = 0;
  // The callback is kept in a variable because the same one is needed again to remove it from the
  // bus.
  CallBack<> onDead([&] { ++deaths; });
  // The listener is added before the state is entered, as the entry itself announces the death.
  EventCenter::AddListener(EventName::dead, onDead);
  player->HP = 0.0f;
  dead->OnStateMachineEnter(*player->animator, 0);
  EXPECT_EQ(deaths, 1) << "the death is announced";
  EXPECT_EQ(player->characterState, CharacterState::dead);
  // The collider is flattened for as long as the state lasts; the exit gives the height back, not
  // the revival.
  EXPECT_FLOAT_EQ(player->myCollider->height, 0.0f);
  EventCenter::Broadcast(EventName::dodge);
  EXPECT_FALSE(player->animator->IsTriggerSet("Dodge"));
  EventCenter::Broadcast(EventName::resurgence);
  EXPECT_FLOAT_EQ(player->HP, player->mixHP);
  EXPECT_TRUE(player->animator->IsTriggerSet("Resurgence"));
  dead->OnStateMachineExit(*player->animator, 0);
  EXPECT_FLOAT_EQ(player->myCollider->height, player->characterHeight);
  // The callback refers to the local counter, so it must leave the static bus before the test
  // returns.
  EventCenter::RemoveListener(EventName::dead, onDead);
}

TEST_F(PlayerStatesTest, TheDeathWindowRevivesThePlayerWithTheChanceItCarries) {
  auto dead = std::make_unique<DeadAnimationState>();
  player->OnLevelCleanup(gm());
  player->ResurgenceChangeCount = 1;
  player->alreadyResurgenceCount = 0;
  player->HP = 0.0f;
  // The dead state has to be entered before the click, because it is the behaviour that answers a
  // revival on the bus.
  dead->OnStateMachineEnter(*player->animator, 0);
  manager->OpenPlayerDeadWindow();
  StepFrames(1);
  ASSERT_TRUE(manager->playerDeadWindow);
  EXPECT_EQ(manager->playerDeadWindow->playerC.get(), player);
  ASSERT_TRUE(manager->playerDeadWindow->ResurgenceBtn->gameObject()->activeSelf());
  Click(manager->playerDeadWindow->ResurgenceBtn.get());
  EXPECT_FLOAT_EQ(player->HP, player->mixHP) << "revived";
  // Reviving moves one from the remaining chances to the used ones: 1 and 0 become 0 and 1.
  EXPECT_EQ(player->ResurgenceChangeCount, 0);
  EXPECT_EQ(player->alreadyResurgenceCount, 1);
  // The state is left before the second death, so that entering it again starts from a living
  // player's set-up.
  dead->OnStateMachineExit(*player->animator, 0);

  // A second death in the run offers no revive.
  player->HP = 0.0f;
  dead->OnStateMachineEnter(*player->animator, 0);
  manager->OpenPlayerDeadWindow();
  StepFrames(1);
  EXPECT_FALSE(manager->playerDeadWindow->ResurgenceBtn->gameObject()->activeSelf());
  dead->OnStateMachineExit(*player->animator, 0);
}

TEST_F(PlayerStatesTest, AGonePlayerLeavesTheDeathWindowNoCountersToSpend) {
  player->ResurgenceChangeCount = 1;
  // The provider is found first, so that its absence later is known to come from the player's
  // destruction.
  ASSERT_NE(gm().providers.Find<PlayerResurgence>(), nullptr);
  scene().Destroy(player->gameObject());
  StepFrames(1);
  EXPECT_EQ(gm().providers.Find<PlayerResurgence>(), nullptr);
}

TEST_F(PlayerStatesTest, EnteringAStateAnnouncesItAndEachEarlierStateHearsItOnce) {
  std::vector<std::pair<bool, CharacterState>> heard;
  CallBack<bool, CharacterState> listener([&](bool out, CharacterState s) { heard.emplace_back(out, s); });
  EventCenter::AddListener(EventName::characterCutAnimatorState, listener);
  IdleAnimationState* idle = Behaviour<IdleAnimationState>();
  ASSERT_NE(idle, nullptr);
  EXPECT_EQ(idle->LastState(), CharacterState::idle);
  player->animator->SetFloat("Velocity", 1.0f);  // the stick is held: run
  player->rocker = nullptr;
  // Play jumps straight to the run state, and the behaviours are entered during the frame that
  // follows.
  player->animator->Play("Base.Run.Run");
  StepFrames(1);
  EXPECT_EQ(player->characterState, CharacterState::run);
  // Calling back() on an empty vector is undefined, so the test stops here if nothing was
  // announced.
  ASSERT_FALSE(heard.empty());
  // The bool is the listener's "out" argument; it is false when a state is being entered.
  EXPECT_EQ(heard.back(), std::make_pair(false, CharacterState::run));
  EXPECT_EQ(Behaviour<RunAnimationState>()->LastState(), CharacterState::run);
  EventCenter::RemoveListener(EventName::characterCutAnimatorState, listener);
}

TEST_F(PlayerStatesTest, TheStickKeepsMovingThePlayerIntoTheSprintOnly) {
  RunAnimationState* run = Behaviour<RunAnimationState>();
  // A second callback built from the same object and method equals the one the state added, which
  // lets Contains find it.
  const CallBack<> mover(static_cast<PlayerC*>(player), &PlayerC::MoveByRocker);
  run->OnStateMachineEnter(*player->animator, 0);
  EXPECT_TRUE(player->onRocking.Contains(mover));
  // OnCutState is called directly, in place of the announcement that a newly entered state would
  // broadcast.
  run->OnCutState(false, CharacterState::sprint);
  EXPECT_TRUE(player->onRocking.Contains(mover)) << "running into the sprint keeps the stick";
  run->OnCutState(false, CharacterState::attack);
  EXPECT_FALSE(player->onRocking.Contains(mover));
  run->OnStateMachineExit(*player->animator, 0);
}

TEST_F(PlayerStatesTest, TheSprintAddsSixtyPercentOfTheBaseSpeedAndTakesExactlyThatAway) {
  player->moveSpeed = 5.0f;
  // The sum differs from the base speed to show which one the bonus is taken from: 60% of 5 is 3,
  // giving 10, while 60% of 7 would give 11.2.
  player->sumMoveSpeed = 7.0f;  // a prop's bonus on top
  auto sprint = std::make_unique<SprintAnimationState>();
  sprint->OnStateMachineEnter(*player->animator, 0);
  EXPECT_FLOAT_EQ(player->sumMoveSpeed, 10.0f);
  EXPECT_TRUE(player->animator->IsTriggerSet("Works"));
  sprint->OnStateMachineExit(*player->animator, 0);
  EXPECT_FLOAT_EQ(player->sumMoveSpeed, 7.0f);
  // A second exit must take nothing away, or the speed would fall from 7 to 4 and stay too low.
  sprint->OnStateMachineExit(*player->animator, 0);  // the level's clean-up leaves it again
  EXPECT_FLOAT_EQ(player->sumMoveSpeed, 7.0f);
}

TEST_F(PlayerStatesTest, RunningTwoAndAHalfSecondsTurnsIntoTheSprint) {
  player->animator->SetEnabled(false);  // no state writes "Velocity" meanwhile
  // The value -1 marks "not written yet", so the moment the timer writes 2 can be seen.
  player->animator->SetFloat("Velocity", -1.0f);
  const qf::RoutineHandle timer = player->EnterRun();
  // 2.5 seconds are 150 frames. The checks at 148 and 152 leave two frames of margin on either
  // side.
  StepFrames(148);
  EXPECT_FLOAT_EQ(player->animator->GetFloat("Velocity"), -1.0f);
  StepFrames(4);
  EXPECT_FLOAT_EQ(player->animator->GetFloat("Velocity"), 2.0f);
  player->ExitRun(timer);
  player->animator->SetFloat("Velocity", -1.0f);
  const qf::RoutineHandle stopped = player->EnterRun();
  StepFrames(60);
  player->ExitRun(stopped);
  // With the 60 frames before the exit this makes 180, well past the 150 at which a timer still
  // running would have fired.
  StepFrames(120);
  EXPECT_FLOAT_EQ(player->animator->GetFloat("Velocity"), -1.0f) << "a run that ended never sprints";
}

TEST_F(PlayerStatesTest, FourHurtStatesByTwoAttackersSetHurtResistanceButByOneDoNot) {
  for (const std::vector<std::string>& attackers :
       {std::vector<std::string>{"A", "B"}, std::vector<std::string>{"A"}}) {
    // Each list gets a new behaviour, so the counts of the first round cannot reach the second.
    HurtAnimationState hurt;
    hurt.OnStateMachineEnter(*player->animator, 0);
    player->animator->ResetTrigger("HurtResistance");
    qf::AnimatorStateInfo info;
    for (int i = 0; i < 4; ++i) {
      // The modulo alternates the names: A, B, A, B for two attackers and A four times for one.
      hurt.AddAttacker(attackers[static_cast<size_t>(i) % attackers.size()]);
      // This is checked before the state is entered for this round, so it shows that up to three
      // hurt states are not enough; the fourth entry sets the trigger.
      EXPECT_FALSE(player->animator->IsTriggerSet("HurtResistance")) << "after " << i << " hurt states";
      hurt.OnStateEnter(*player->animator, info, 0);
    }
    EXPECT_EQ(player->animator->IsTriggerSet("HurtResistance"), attackers.size() > 1);
    hurt.OnStateMachineExit(*player->animator, 0);
    EXPECT_EQ(hurt.continuousHurtCount, 0);
    EXPECT_TRUE(hurt.attackerNameList.empty());
  }
}

TEST_F(PlayerStatesTest, ThePerfectBlockWindowLastsOnlyForTheFirstStateOfTheBlock) {
  EventCenter::Broadcast<bool>(EventName::block, true);
  // The six frames give the animator time to pass from idle into the block.
  StepFrames(6);
  ASSERT_EQ(player->characterState, CharacterState::block);
  EXPECT_TRUE(player->isEffectiveAnimation);
  // The block began within the six frames before, so 18 more, or 0.3 s, carry it past its first
  // state. The guard is still held, so the state stays block while the window has closed.
  StepFrames(18);  // the first state lasts 0.3 s
  EXPECT_FALSE(player->isEffectiveAnimation) << "holding the guard";
  EXPECT_EQ(player->characterState, CharacterState::block);
  EventCenter::Broadcast<bool>(EventName::block, false);
  StepFrames(12);
  EXPECT_NE(player->characterState, CharacterState::block);
  EXPECT_FALSE(player->animator->GetBool("IsBlock"));
  EXPECT_TRUE(player->isFinishAttack) << "leaving the block ends the attack window";
}

TEST_F(PlayerStatesTest, TheEndOfTheLevelLeavesNoListenerOfThePlayersStatesOnTheBus) {
  const EventName inputs[] = {EventName::Attck1BtnDown,
                              EventName::ReleaseInitiativeSkill,
                              EventName::dodge,
                              EventName::block,
                              EventName::jump,
                              EventName::resurgence,
                              EventName::characterCutAnimatorState};
  bool heard = false;
  for (EventName e : inputs) heard = heard || EventCenter::ListenerCount(e) > 0;
  // At least one listener must exist beforehand, otherwise the zero counts after the clean-up
  // would prove nothing.
  ASSERT_TRUE(heard) << "the idle state listens";
  gm().CleanSence();
  for (EventName e : inputs) EXPECT_EQ(EventCenter::ListenerCount(e), 0u) << EventNameText(e);
  // The warning would appear if a state removed a listener twice or one it had never added.
  EXPECT_FALSE(logs.Contains(qf::LogLevel::Warning, "移除监听错误")) << "nothing removed that was not there";
}

}  // namespace
}  // namespace game::test
