#pragma once
// The player's combat logic: movement by the HUD's stick and run-to-sprint, attacks and combos by
// press-and-hold with automatic target choice, execution of unbalanced enemies, charged attacks,
// the initiative skill and its inner energy (ZhenQi), projectile skills, block and perfect block
// with the parry of projectiles, dodge with dodge energy, the detect counter-attack against an
// enemy's special or super-armoured attack, jump, and the resolution of the hits the player takes
// (with body armour, ArmorHP).
//
// Which operation may run at a given moment is decided by the player's animation states
// (PlayerStateBehaviours.h): each state subscribes the HUD's input events it accepts and forwards
// them here. PlayerO is the concrete player object of a level.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/combat/Character.h"
#include "game/combat/PlayerControls.h"

namespace game {

class EffectAttack;
class HurtAnimationState;
class PlayerHud;

class PlayerC : public Character {
 public:
  // Ground-plane distance within which an unbalanced enemy is executed.
  static constexpr float kExecuteRange = 2.75f;
  // Seconds of running before the run turns into a sprint; the sprint's share of moveSpeed.
  static constexpr float kRunToSprintSeconds = 2.5f;
  static constexpr float kSprintSpeedShare = 0.6f;
  // Dodge energy: the full gauge, the cost of a dodge, the recovery per second, the impulse.
  static constexpr float kDodgeEvergyMix = 3.0f;
  static constexpr float kDodgeCost = 1.0f;
  static constexpr float kDodgeRecoveryPerSecond = 0.66f;
  static constexpr float kDodgeImpulse = 6.5f;
  // A charge's single stage, and the attack type of the initiative skill.
  static constexpr float kChargeStageSeconds = 0.8f;
  static constexpr int kSkillAttackType = 3;
  // Upward speed of a jump; speed of the step towards a detected attacker.
  static constexpr float kJumpSpeed = 4.0f;
  static constexpr float kDetectStepSpeed = 1.0f;
  // Hit points an execution restores with the execute-heal skill.
  static constexpr float kExecuteHeal = 5.0f;
  // A parried projectile flies back in this time with this many times the player's attack.
  static constexpr float kReflectSeconds = 1.0f;
  static constexpr float kReflectPowerFactor = 3.0f;

  PlayerC();
  ~PlayerC() override;

  // ---- Fields, in the game's declared order. ----
  float executeRange = kExecuteRange;
  qf::Ref<Character> executeCharacter;        // the target chosen by the last attack (may be none)
  qf::Ref<MovementStick> rocker;              // the HUD's joystick, given when the HUD opens
  float ArmorHP = 0.0f;                       // armour points that absorb damage before hit points
  int ZhenQiMix = 0;                          // maximum inner energy
  int ZhenQi = 0;                             // current inner energy
  bool isFinishAttack = true;                 // the last attack's window has closed
  bool AttackPressing = false;                // the button of the current attack is still held (a charge may follow)
  qf::Ref<HoldAttackControl> currentChangan;  // the button that started the current attack
  CallBackList<> onRocking;                   // run every physics step while the stick is held off centre
  float dodgeEvergyMix = kDodgeEvergyMix;
  float dodgeEvergyCurrent = kDodgeEvergyMix;
  int ResurgenceChangeCount = 0;   // revives still available (the death window uses them)
  int alreadyResurgenceCount = 0;  // revives used in this run
  float h0 = 0.0f;                 // the height at which the last jump began

  // ---- Added virtual operations. ----
  // Sets the trigger "Execute".
  virtual void Execute(Character* character);
  // Entering the dodge: spends one unit of energy (starting the recovery when it was full),
  // shows the gauge, gives the forward impulse and plays "Dodge".
  virtual void OnDoge();

  // ---- Overrides. ----
  using Character::GetNearllyOppsizeCharacter;
  // Initialises from the own object and the profile's unlocked skills (see PlayerC.cpp).
  void GetInitInfo() override;
  using Character::Move;
  // The base, then the target correction of the attack.
  void Attack(int typeValue) override;
  // bool "IsBlock" = press.
  void Block(bool press) override;
  // The player's death is carried by its animation states; nothing here.
  void Dead() override {}
  HurtType Hurt(qf::Collider* other) override;
  HurtType EffectHurt(qf::Collider* other) override;
  void Jump() override;
  // A dodge when at least one unit of energy is there: "Direction" 0, trigger "Dodge".
  void Dodge() override;
  // Broadcasts the death, then Dead (nothing).
  void SendDeadEvent() override;
  // The killed fighter leaves the hurt switch and the opponents.
  void OnKill(Character* character) override;
  // Animation event at the point where an attack can turn into a charge.
  void Charge(int animationEventID) override;
  // The balance is emptied when the unbalanced state ends.
  void ExitUnbalance() override;

  // ---- Input (forwarded by the animation states). ----
  // Starts or continues an attack with the button's attack type.
  void OnPointDownAttack(HoldAttackControl* changAn);
  // Releases the initiative skill when the inner energy suffices; otherwise the button shakes.
  void InitiativeSkill(int consumption);
  // float "Velocity" = 1 while the stick is held, else -1.
  void Move();
  // Turns to the stick's heading relative to the camera and moves the body one physics step.
  void MoveByRocker();
  // The run-to-sprint timer: after 2.5 s "Velocity" becomes 2.
  qf::RoutineHandle EnterRun();
  void ExitRun(qf::RoutineHandle toSprint);
  // Sprint speed on (trigger "Works", + 60 % of moveSpeed) and off (exactly the same amount).
  void EnterSprint();
  void ExitSprint();

  // ---- Targets, charge, skills, defence. ----
  // Chooses the attack's target among `oppsizes` and turns to face it: an unbalanced opponent
  // closer than executeRange wins (and is executed: "State" 0 or 1 at random, trigger "Execute");
  // otherwise the nearest one closer than `range`. Ties go to the one nearest the facing
  // direction (the first in list order on equal angles). None when nobody qualifies.
  Character* CorrectionAttackRotation(const std::vector<qf::Ref<Character>>& oppsizes, float range);
  // Stage receivers of the attack button: the press ends before a charge (0 or the whole first
  // stage), and the charge's release (the number of its stages, 0 or 1).
  void OnTriggerChangAn(int index);
  void OnTrigger(int index);
  // A projectile skill: the string parameter indexes PathData::EffectAttackArr, the int the
  // effect records of the game manager.
  void CreateEffectAttack(const AnimationEvent& e);
  // Subscribed to onCollisionEnter while dodging: an opponent in its special or super-armoured
  // attack is seen through ("BeDetect" on it, "Detect" on the player).
  void Detect(const qf::Collision& collision);
  // Faces the detected opponent and steps towards it.
  void DetectAttack(Character& opponent);
  // Inner energy gained (kills, props), capped at ZhenQiMix.
  void GetZhenQi(int value);
  // The execute-heal skill: every successful execution restores 5 hit points (subscribed once).
  void AddListenerOnExecuteRecover();
  void OnExecuteRecover(Character* character);
  // Replaces the controller's clips by those of skill animations ("Prefix_Rest": every clip whose
  // name starts with "Prefix"); logs "动画替换成功".
  void ChangeAnimatorController(const std::string& animationName);
  void ChangeAnimatorController(const std::vector<std::string>& animationNames);
  // The balance emptied.
  void ResetBalance();
  // recoverHP: hit points up to mixHP.
  void OnRecoverHP(int value);

  // The class name of the animation-state behaviour that stands for a state.
  static std::string_view GetMyStateMachineBehaviourName(CharacterState state);
  // The hurt state's behaviour of the own animator (null without one).
  HurtAnimationState* HurtState() const;
  // The battle HUD, while one is open.
  static PlayerHud* Hud();
  // Plays a clip of audioClipDic on the sound source ("clip set and played"); false when the clip
  // or the source is missing.
  bool PlaySound(const std::string& clipName, bool loop = false);

  void OnDestroy() override;
  void Fields(qf::FieldVisitor& v) override;

 protected:
  qf::Routine DodgeEvergyRecover();
  // The damage of a weapon or effect hit after the block, dodge and parry rows.
  HurtType TakeDamage(Character* attacker, float h, bool reaction, bool balance);
  // A projectile sent back to its shooter (perfect block): from now on the player's.
  void Reflect(EffectAttack& effect, bool replaceSwitch);
  // The perfect-block row of a weapon hit.
  HurtType Parry(Character& attacker);
  bool executeHealSubscribed_ = false;
  qf::RoutineHandle dodgeRecoverJob_;
};

}  // namespace game
