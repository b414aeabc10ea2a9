#pragma once
// The base of every hostile fighter (ordinary enemies, elites, captains, bosses, ranged kinds).
// It resolves the hits an enemy takes by the state it is in (super-armoured attacks, back jump,
// block, execution), keeps its floating life bar only for a few seconds after a change, reacts to
// comrades being hurt nearby, and offers the operations its animation states and behaviour tree
// use: the special-attack warning with delayed super armour, the sprint attack, balance recovery
// and vigilance. Enemies attack through their animation parameters, so Attack does nothing.

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/combat/Character.h"
#include "game/world/CharacterKind.h"

namespace qf {
class BehaviorTree;
class Collider;
class GameObject;
}  // namespace qf

namespace game {

class SpecialAttackTip;

class EnemyC : public Character {
 public:
  // Seconds a life bar stays after it was (re)shown.
  static constexpr float kLifebarDisplaySeconds = 4.0f;
  // Seconds of warning before a special attack's super armour starts.
  static constexpr float kSpecialBatiDelay = 0.83f;
  // Ground-plane distance within which a hurt comrade alerts this enemy.
  static constexpr float kComradeAlertRange = 15.0f;
  // The behaviour tree's view radius on guard and at ease.
  static constexpr float kVigilantViewRadius = 15.0f;
  static constexpr float kCalmViewRadius = 10.0f;
  // A sprint attack covers at most this distance.
  static constexpr float kSprintMaxDistance = 3.5f;
  // Speed above which a kicked corpse hurts the comrade it flies into.
  static constexpr float kCorpseHitSpeed = 0.1f;
  // Maximum audible distance of the enemy's sounds.
  static constexpr float kAudibleDistance = 20.0f;
  static inline const std::string SpecialAttackTipPath = "Prefab/UI/SpecialAttackTip";

  float attackRange = 1.75f;    // attack reach used by the behaviour tree
  float detectionRange = 5.0f;  // detection reach used by the behaviour tree
  qf::Ref<qf::BehaviorTree> behaviorTree;
  CharacterKind characterKind = CharacterKind::normal;
  qf::Ref<qf::GameObject> opponent;  // the player's object
  float lifebarDisplayTime = 0.0f;   // seconds left of the shown life bar
  qf::Ref<SpecialAttackTip> attackTip;
  qf::Vec3 initialPos{0.0f};  // spawn position, given to the behaviour tree

  // ---- Added virtual operations. ----
  // A collision during an attack from below: a falling player is seen through.
  virtual void OnCollisionBelowAttack(const qf::Collision& collision);
  virtual void OnCollisionSprintAttack(const qf::Collision& collision) { (void)collision; }
  virtual void LifebarInView() {}
  // Turns to the opponent and rushes at most 3.5 units towards it within `time` seconds.
  virtual void SprintAttack(float time);

  // ---- Overrides. ----
  HurtType Hurt(qf::Collider* other) override;
  HurtType EffectHurt(qf::Collider* other) override;
  void Attack(int typeValue) override { (void)typeValue; }
  void Dead() override;
  // The base initialisation; the opponent is the scene object named "Player".
  void GetInitInfo() override;
  using Character::GetNearllyOppsizeCharacter;
  // Turns towards the opponent first.
  void AnimationMove(const std::string& str) override;
  // The balance property, and the balance bar when a bar is shown.
  void ChangeBalance(float value) override;
  void LifebarRefresh() override;
  // The balance drops by a sixth of its maximum when the unbalanced state ends.
  void ExitUnbalance() override;

  // ---- Operations of animation events and states. ----
  // The balance drops by (0.4 + 0.6 × HP / mixHP) × balance.
  void RecoverBalance();
  void LifebarHPRefresh();
  void LifebarBalanceRefresh();
  // Shows a text over the life bar.
  void SpecialTip(const std::string& text);
  // Starts the warning sign, and super armour 0.83 s later; the handle lets an attack that ends
  // early stop it.
  qf::RoutineHandle OpenSpecialAttackBati();
  void EnterVigilantState();
  void ExitVigilantState();
  // A comrade within 15 units was hurt: an idle or vigilant enemy turns to it on guard.
  void OnListenHurtEvent(Character* character);
  // A kicked corpse flying into a comrade hurts it.
  void OnEnemyExecuted(const qf::Collision& collision);

  // Plays a clip of audioClipDic once (nothing when it is missing).
  void PlaySound(const std::string& clipName);
  // audioClipDic from the enemy's sound paths, keyed by clip name.
  void LoadSounds();
  // Turns on the ground plane to face a world point (at the own height).
  void FaceTowards(const qf::Vec3& point);

  void Fields(qf::FieldVisitor& v) override;

 protected:
  // ---- Creation and hit notification shared by every concrete enemy (EnemyCreation.cpp). ----
  // The warning sign "Prefab/UI/SpecialAttackTip" under "Canvas/Lifebars", following this enemy at
  // characterHeight, and the own sound source, audible up to 20 units.
  void CreateAttackTipAndSound();
  // The own behaviour tree and navigation agent; the tree learns "MyEntity", "MyCharacter" and
  // "InitialPos".
  void ConnectBehaviorTree();
  // killed → OnKill and hurt → OnListenHurtEvent, until StopListeningToComrades (which ignores a
  // listener that is not there).
  void ListenToComrades();
  void StopListeningToComrades();
  // A trigger contact of the body: a weapon hit, otherwise an effect hit. True when it did damage
  // with a reaction; attackerPosition is then the collider's position at the enemy's height.
  bool TakeContactHit(qf::Collider* collider, qf::Vec3& attackerPosition);
  // Tree variables "HP" (the animation float), "isListenEvent" and "AttackerPos", and the tree
  // event of a hit taken ("Hurt"; the archer's is "MyEvent").
  void TellTreeOfHit(const qf::Vec3& attackerPosition, const std::string& treeEvent);
  // What Dead does apart from removing a held weapon's collider.
  void DieAndClearUp();

  qf::Routine LifebarShow();
  qf::Routine SpecialAttackBati();
  // The life bar: a refresh keeps it for another 4 s and redraws, or starts the showing.
  bool KeepLifebarShown();
  // Damage by super armour (batiAttack, accumulatorAttack): no interruption while alive.
  HurtType ArmouredHit(float damage);
  bool InArmouredAttack() const;
  bool lifebarShowing_ = false;
  bool listeningToComrades_ = false;
};

// Plays a clip of a fighter's audioClipDic once (nothing when it or the source is missing).
void PlayCharacterSound(Character& character, const std::string& clipName);

}  // namespace game
