/*
 * Fills the animator's behaviour registry so that state behaviours can be looked up by name. Each
 * entry pairs a type with a handwritten string, and the compiler does not check that the two
 * agree, so a misspelt name still builds. A new behaviour class needs its own entry here.
 */
#include "engine/anim/StateMachineBehaviour.h"
#include "game/ai/EnemyStateBehaviours.h"

namespace game {

void RegisterEnemyStateBehaviours() {
  auto& r = qf::StateMachineBehaviourRegistry::Instance();
  r.Register<AIStateMachineBehaviour>("AIStateMachineBehaviour");
  // UniversalAnimatorState is an alias, so this registers the same type as the entry above under a
  // second name.
  r.Register<UniversalAnimatorState>("UniversalAnimatorState");
  // This and several entries below are aliases of the PlainAIStateMachineBehaviour template,
  // differing only in the state they report.
  r.Register<IdleAIStateMachineBehaviour>("IdleAIStateMachineBehaviour");
  r.Register<RunAIStateMachineBehaviour>("RunAIStateMachineBehaviour");
  r.Register<AttackAIStateMachineBehaviour>("AttackAIStateMachineBehaviour");
  r.Register<HurtAIStateMachineBehaviour>("HurtAIStateMachineBehaviour");
  r.Register<DeadAIStateMachineBehaviour>("DeadAIStateMachineBehaviour");
  r.Register<BlockAIStateMachineBehaviour>("BlockAIStateMachineBehaviour");
  r.Register<FlickAIStateMachineBehaviour>("FlickAIStateMachineBehaviour");
  r.Register<UnbalanceAIStateMachineBehaviour>("UnbalanceAIStateMachineBehaviour");
  r.Register<SpecialAttackAIStateMachineBehaviour>("SpecialAttackAIStateMachineBehaviour");
  r.Register<BeDetectAIStateMachineBehaviour>("BeDetectAIStateMachineBehaviour");
  r.Register<WalkAroundAIStateMachineBehaviour>("WalkAroundAIStateMachineBehaviour");
  r.Register<BackJumpAIStateMachineBehaviour>("BackJumpAIStateMachineBehaviour");
  r.Register<RecoverBalanceAIStateMachineBehaviour>("RecoverBalanceAIStateMachineBehaviour");
  r.Register<BatiAttackAIStateMachineBehaviour>("BatiAttackAIStateMachineBehaviour");
  r.Register<AccumulatorAttackAIStateMachineBehaviour>("AccumulatorAttackAIStateMachineBehaviour");
  r.Register<ExecutedAIStateMachineBehaviour>("ExecutedAIStateMachineBehaviour");
  r.Register<VigilantAIStateMachineBehaviour>("VigilantAIStateMachineBehaviour");
}

}  // namespace game
