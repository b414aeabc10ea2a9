/*
 * Makes the game's behaviour tree tasks available by name. It registers the shared variable types
 * first, then pairs each task class with the string that tree files use for it, all in the one
 * registry returned by Instance. The strings are the contract with those files: a class can be
 * renamed freely, but changing its string breaks the trees that mention it.
 */
#include "engine/bt/TaskRegistry.h"
#include "game/ai/AnimationTasks.h"
#include "game/ai/AttackTurnTask.h"
#include "game/ai/BackJump.h"
#include "game/ai/BehaviorTreeTasks.h"
#include "game/ai/ChaseTasks.h"
#include "game/ai/ConditionTasks.h"
#include "game/ai/DetectTasks.h"
#include "game/ai/DiagnosticTasks.h"
#include "game/ai/DistanceTasks.h"
#include "game/ai/EventTasks.h"
#include "game/ai/HasListenEvent.h"
#include "game/ai/PatrolTasks.h"
#include "game/ai/RandomSelectorSequence.h"
#include "game/ai/SharedVariables.h"
#include "game/ai/StateWaitTasks.h"
#include "game/ai/TurnTasks.h"
#include "game/ai/WalkAroundTarget.h"

namespace game {

// A new task needs its header above and a Register line here before a tree can name it.
void RegisterBehaviorTreeTasks() {
  RegisterSharedVariableTypes();
  qf::TaskRegistry& r = qf::TaskRegistry::Instance();
  using namespace bt;
  // Sensing.
  r.Register<Detect>("Detect");
  r.Register<GetDistanceOpponent>("GetDistanceOpponent");
  r.Register<DetectDistance>("DetectDistance");
  r.Register<WithinSight>("WithinSight");
  r.Register<GetTargetDistance>("GetTargetDistance");
  r.Register<BattleStance>("BattleStance");
  r.Register<GetTargetXZDistance>("GetTargetXZDistance");
  // Movement.
  r.Register<Overtake>("Overtake");
  // Overtake and OvertakePos get separate entries; their common base ChaseTask is abstract and has
  // none.
  r.Register<OvertakePos>("OvertakePos");
  r.Register<FollowEntity>("FollowEntity");
  r.Register<WalkAroundTarget>("WalkAroundTarget");
  r.Register<BackJump>("BackJump");
  r.Register<PathFind>("PathFind");
  r.Register<StopFindPath>("StopFindPath");
  r.Register<AimAction>("AimAction");
  r.Register<LookAtObjXY>("LookAtObjXY");
  // The string has to match the tree files letter for letter, spelling included.
  r.Register<LookAtDiretion>("LookAtDiretion");
  // Animation.
  r.Register<SetBoolWait>("SetBoolWait");
  r.Register<SetIntWait>("SetIntWait");
  r.Register<SetTriggerWait>("SetTriggerWait");
  r.Register<WaitAnimationFinish>("WaitAnimationFinish");
  r.Register<Hurting>("Hurting");
  // States.
  r.Register<WaitCharacterState>("WaitCharacterState");
  r.Register<WaitAnimatorStateCut>("WaitAnimatorStateCut");
  r.Register<WaitMultiAnimatorStateCut>("WaitMultiAnimatorStateCut");
  // Events.
  r.Register<BroadcastDiscoveredPlayer>("BroadcastDiscoveredPlayer");
  r.Register<DelegateAction>("DelegateAction");
  r.Register<HasListenEvent>("HasListenEvent");
  // Conditionals.
  r.Register<FloatComparison2>("FloatComparison2");
  r.Register<RandomRecoverComparison>("RandomRecoverComparison");
  r.Register<ValueIsTrue>("ValueIsTrue");
  // Choosing and checking.
  r.Register<RandomSelectorSequence>("RandomSelectorSequence");
  // A decorator, so in a tree the attack it controls sits beneath it as its child.
  r.Register<AttackTurn>("AttackTurn");
  // This is the task class from namespace bt, not the status value qf::TaskStatus::Success.
  r.Register<Success>("Success");
  r.Register<LogSharedDoubleArr>("LogSharedDoubleArr");
  r.Register<LogSharedVariable>("LogSharedVariable");
  r.Register<TestAction>("TestAction");
}

}  // namespace game
