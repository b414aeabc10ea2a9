#pragma once
// The base of every fighter (player, enemies, allies, bystanders). It holds a fighter's numbers
// (hit points, attack, defence, balance, speed), the links to the parts of its scene object, and
// the machinery all fighters share:
//  - the hurt switch: per known opponent, may the current attack window still hit it; an attack
//    window opens it for every opponent and every accepted hit closes it, so one swing hits each
//    opponent at most once;
//  - the balance meter: hits fill it; full means unbalanced; it drains by itself 3 s after the
//    last gain, more slowly the more wounded the fighter is;
//  - super armour (isBati): hits still cost hit points but do not interrupt;
//  - the hit-stop, the attack lunge ("frontMove"), movement bursts, falling and landing, floating
//    damage texts, blood, death and revival;
//  - forwarding of the body's contacts, every physics step, to handler lists (onTriggerStay and
//    its siblings) that subclasses, attack windows and in-level events subscribe to.
// Subclasses replace most virtual operations; the base versions here are the shared defaults.
// Every cross-frame reference to another object is a qf::Ref, so a destroyed opponent is never
// touched; the hurt switch is keyed by Ref (compared by instance id).

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/combat/CharacterState.h"
#include "game/core/CallBackList.h"
#include "game/world/CharacterCamp.h"
#include "game/world/GameEventKind.h"

namespace qf {
class Animator;
class AudioClip;
class AudioSource;
class CapsuleCollider;
class Collider;
class NavMeshAgent;
class ParticleEmitter;
class RectTransform;
class Rigidbody;
class Transform;
class Tween;
struct Collision;
}  // namespace qf

namespace game {

class Lifebar;
class Weapon;

class Character : public qf::Component {
 public:
  // The result of resolving one hit (Hurt, EffectHurt).
  enum class HurtType {
    none = 0,       // the contact was not a hit (wrong tag, dead, switch closed)
    compete = 1,    // produced by no operation
    steey = 2,      // produced by no operation
    flick = 3,      // parried (perfect block); the attacker is knocked back
    withstand = 4,  // blocked
    hurt = 5,       // damage with a hit reaction (or a kill)
    onlyHurt = 6,   // damage without a hit reaction (super armour)
    dodge = 7,      // avoided
    detect = 8,     // produced by no operation
  };
  // How GetNearllyOppsizeCharacter treats the given opponents.
  enum class GetCharacterMethod { create = 0, add = 1 };
  // Which trigger handler list TriggerAdd/TriggerRemove work on.
  enum class SetTriggerType { Enter = 0, Stay = 1, Exit = 2 };

  using TriggerHandler = CallBack<qf::Collider*>;
  using CollisionHandler = CallBack<const qf::Collision&>;
  using TriggerHandlers = CallBackList<qf::Collider*>;
  using CollisionHandlers = CallBackList<const qf::Collision&>;
  // Per known opponent: may the current attack window still hit it.
  using HurtSwitch = std::map<qf::Ref<Character>, bool>;
  // What an animation event carries (int, float and string parameter).
  using AnimationEvent = qf::OperationArgs;

  // Tags of melee weapon colliders: the player's weapons hurt fighters tagged "Enemy", the
  // enemies' weapons hurt everyone else. "Enemy" is also the enemies' own tag.
  static constexpr std::string_view kPlayerWeaponsTag = "PlayerWeapons";
  static constexpr std::string_view kEnemyWeaponsTag = "EnemyWeapons";
  static constexpr std::string_view kEnemyTag = "Enemy";
  // Seconds of the lunge, seconds before the balance drains, the drain's step interval and count.
  static constexpr float kLungeSeconds = 0.2f;
  static constexpr float kBalanceDrainDelay = 3.0f;
  static constexpr float kBalanceDrainInterval = 0.5f;
  static constexpr float kBalanceDrainSteps = 15.0f;
  // Hit-stop: the animation plays at this speed for this long.
  static constexpr float kHitStopSpeed = 0.3f;
  static constexpr int kHitStopMilliseconds = 65;
  // A movement burst's velocity is direction × speed × this.
  static constexpr float kBurstSpeedFactor = 5.0f;
  // Ground-plane distance within which HurtResistance knocks enemies back.
  static constexpr float kHurtResistanceRange = 1.0f;
  // Speed at which an execution of the kick variant throws its victim.
  static constexpr float kExecutionKickSpeed = 15.0f;
  static constexpr float kExecutionKickDeathDelay = 0.5f;

  Character();
  ~Character() override;

  // ---- Fields, in the game's declared order. ----
  float HP = 100.0f;          // current hit points
  float mixHP = 0.0f;         // maximum hit points (GetInitInfo copies HP)
  float moveSpeed = 5.0f;     // base movement speed, units per second
  float sumMoveSpeed = 0.0f;  // effective speed after modifiers (GetInitInfo copies moveSpeed)
  int currentWeaponID = 0;    // the weapon held (player)
  qf::Ref<Weapon> weapon;     // the weapon object held (player)
  int attack = 0;             // base attack
  int defense = 0;            // base defence
  // `balance` is a property over balance_ (see balance() / SetBalance()).
  float mixBalance = 0.0f;                  // balance at which the fighter is unbalanced
  qf::Ref<qf::GameObject> weaponParent;     // attachment point of weapons (player; set on the template)
  qf::Ref<qf::Animator> animator;           // GetInitInfo
  qf::Ref<qf::Rigidbody> rigidbody;         // GetInitInfo
  qf::Ref<qf::CapsuleCollider> myCollider;  // the body collider; GetInitInfo
  CharacterState characterState = CharacterState::none;
  qf::Ref<qf::NavMeshAgent> navMeshAgent;                   // enemies and allies (set by subclasses)
  qf::Ref<qf::AudioSource> audioSource;                     // set on the template
  std::string myTag;                                        // the own object's tag
  std::string opposizeTag;                                  // tag of this fighter's opponents
  std::string oWeaponTag;                                   // tag of the weapon colliders that can hurt this fighter
  std::vector<qf::Ref<Character>> nearllyOppsizeCharacter;  // the opponents this fighter knows
  HurtSwitch hurtSwitch;
  float characterHeight = 0.0f;            // height of the body capsule
  qf::Ref<Lifebar> lifebar;                // CreateLifebar, or the player's HUD
  qf::Ref<qf::RectTransform> hurtTextBox;  // parent of floating damage texts
  std::string hurtTextPrefab;              // template of a floating damage text
  qf::RoutineHandle detectionRestoreJob;   // the pending DetectionRestore
  qf::RoutineHandle balanceRestoreJob;     // the running BalanceRestore
  float balanceDetectionRestoreTime = kBalanceDrainDelay;
  std::string attackTrigger = "Attack";      // animation trigger that starts an attack
  std::string attackTypeInt = "AttackType";  // animation integer that selects the attack
  // Player: inside the perfect-block window; cleared when a damaging hit is taken.
  bool isEffectiveAnimation = false;
  std::vector<qf::Ref<qf::GameObject>> mSwordHitablePoints = std::vector<qf::Ref<qf::GameObject>>(3);
  std::vector<qf::Vec3> mSwordLastPosition = std::vector<qf::Vec3>(3, qf::Vec3(0.0f));
  bool isDie = false;                          // dead (the property isDead())
  std::shared_ptr<qf::Tween> frontMoveTween;   // the running attack lunge
  int sumAttack = 0;                           // effective attack (base, weapon and bonuses)
  int sumDefense = 0;                          // effective defence
  bool isBati = false;                         // super armour
  qf::Ref<qf::ParticleEmitter> bloodParticle;  // blood burst of a damaging hit (set on the template)
  TriggerHandlers onTriggerEnter, onTriggerStay, onTriggerExit;
  CollisionHandlers onCollisionEnter, onCollisionStay, onCollisionExit;
  std::vector<qf::Ref<qf::Collider>> groundColliders;  // what the body touches (falling detection)
  int damageEffect = 0;                                // effect code of the current attack (DamageEffect.h)
  float damageFloat = 0.0f;                            // damage multiplier of the current attack
  CharacterCamp characterCamp = CharacterCamp::enemy;
  GameEventKind gameEventKind = GameEventKind::none;
  int teamID = 0;
  std::map<std::string, std::shared_ptr<const qf::AudioClip>> audioClipDic;  // sounds by clip name
  // The body's contacts reach the handler lists (fighters that take hits); bystanders that are
  // never hit directly switch it off.
  bool forwardContacts = true;

  // ---- Properties. ----
  float balance() const { return balance_; }
  // A rise is capped at mixBalance (reaching it runs OnUnbalance) and restarts the drain delay
  // while the balance is above 0; a value not above the current one is stored as it is.
  void SetBalance(float value);
  bool isDead() const { return isDie; }
  void SetIsDead(bool value) { isDie = value; }

  // ---- Virtual operations, with their base behaviour. ----
  // Initialise from the own object: maxima, speed, animator, body, capsule, height and tags.
  virtual void GetInitInfo();
  virtual void GetRealtimeInfo() {}
  // Moves the body to position + moveDirection × sumMoveSpeed × fixed step.
  virtual void Move(const qf::Vec3& moveDirection);
  // Sets the trigger attackTrigger and the integer attackTypeInt = typeValue.
  virtual void Attack(int typeValue);
  // Resolves a weapon contact on the body.
  virtual HurtType Hurt(qf::Collider* other);
  // Projectiles and effects: resolved by the player's and the enemies' overrides.
  virtual HurtType EffectHurt(qf::Collider* other);
  virtual void Block(bool press) { (void)press; }
  // Capsule height 0, isDie, every timed routine of the fighter stopped.
  virtual void Dead();
  // Rebuilds the opponent list from every object tagged opposizeTag that carries a Character.
  // (A subclass that overrides one overload should bring the other in with a using-declaration.)
  virtual void GetNearllyOppsizeCharacter();
  // create: the list becomes a copy of oppzizes; add: they are appended (each known at most once).
  // Either way their switch entries are false.
  virtual void GetNearllyOppsizeCharacter(const std::vector<qf::Ref<Character>>& oppzizes,
                                          GetCharacterMethod getMethod);
  // Adds one opponent if it is not known yet.
  virtual void AddNearllyOppsizeCharacter(Character* character);
  // The three tags from the own tag ("Player" → opponents "Enemy", weapons "EnemyWeapons").
  virtual void GetInformation();
  // Animation event: a positive int opens the attack window with that effect code and the float as
  // damage multiplier; otherwise the window closes (effect and multiplier are kept).
  virtual void DamageDetermineSwitch(const AnimationEvent& e);
  // Diagnostic fan test (half angle attackRange, radius 1.75) logging "打中"; no effect on the game.
  virtual void DamageDetermine(float attackRange);
  // Every hurt-switch entry becomes hurtBool.
  virtual void RefreshDamage(bool hurtBool);
  // Diagnostic blade sweep from the three blade points logging "打中"; no effect on the game.
  virtual void DamageDetermine2();
  // Timed routine (the caller starts it): drains the balance in steps of mixBalance / 15.
  virtual qf::Routine BalanceRestore();
  virtual void ExitUnbalance() {}
  virtual void Dodge() {}
  // Timed routine (the caller starts it): waits 1 s, then clears isBati.
  virtual qf::Routine CancelBati();
  // The attack lunge: a relative move of forward × extent over 0.2 s with the id "frontMove".
  virtual void StartAttack(float extent);
  // Revive: alive, full hit points, trigger "Resurgence".
  virtual void Resurgence();
  virtual void Charge(int animationEventID) { (void)animationEventID; }
  virtual void OnChage() {}
  // A killed fighter leaves the hurt switch.
  virtual void OnKill(Character* character);
  // Sets the trigger "Flick".
  virtual void Flick();
  // On the first trigger contact after a lunge starts: an opponent's body stops the lunge.
  virtual void StopAttackFrontMove(qf::Collider* collider);
  // Sets the trigger "Unbalance".
  virtual void OnUnbalance();
  // balance += value through the property, and the balance bar is redrawn.
  virtual void ChangeBalance(float value);
  // Stops the drain and its pending delay, and starts the delay again.
  virtual void RestartBalanceDetectionRestore();
  virtual void Jump() {}
  // A contact ended: with nothing left underfoot the bool "Straining" is set.
  virtual void StartStranining(const qf::Collision& collision);
  // Diagnostic fall logger; nothing starts it.
  virtual qf::Routine OnStraining(const qf::Collision& collision);
  // A contact began: landed, bools "Jump" and "Straining" false.
  virtual void StopStraining(const qf::Collision& collision);
  // Sets the trigger "FallGround".
  virtual void FallGround();
  // Broadcasts EventName::killed with this fighter.
  virtual void SendDeadEvent();
  // Animation event "speed,duration,direction": a velocity burst in the fighter's own frame.
  virtual void AnimationMove(const std::string& str);
  virtual void SpasticityEnd(int i) { (void)i; }
  // Sets the trigger "Flick" of every enemy within 1 unit on the ground plane.
  virtual void HurtResistance();
  // The floating life bar under "Canvas/Lifebars".
  virtual void CreateLifebar();
  virtual void LifebarRefresh() {}
  // The integer damage a raw damage value does to this fighter, after its defence
  // (docs/combat.md explains the formula).
  virtual int ArmorDamageFunction(float hurtValue0);
  // Ends a movement burst: SetColliderVelocity0 unsubscribed, velocity zero.
  virtual void SetVelocity0();
  virtual void StartMove() {}
  virtual void StopMove() {}
  virtual void OpenBati();
  virtual void CloseBati();
  // Plays bloodParticle.
  virtual void BloodParticlePlay(Character* attacker, int index);

  // ---- Non-virtual operations. ----
  // Diagnostic fan test on the ground plane.
  bool FanshapedCheck(const qf::Transform& target, float halfAngle, float radius) const;
  static qf::Vec3 NormalizePosition(const qf::Vec3& position) { return qf::Vec3(position.x, 0.0f, position.z); }
  // Timed routine: while the balance is above 0, waits balanceDetectionRestoreTime, then starts
  // BalanceRestore and keeps its handle.
  qf::Routine DetectionRestore();
  // A floating text under hurtTextBox (nothing without a box).
  void CreateHPText(const std::string& str, const qf::Vec4& textColor);
  // The text colour of a damage number when the caller gives none.
  static qf::Vec4 DefaultHurtTextColor();
  // Hit-stop: the animator plays at 0.3 for 65 ms of game time, then at 1. Not awaited.
  void FreezeAnimation();
  void TriggerAdd(SetTriggerType type, TriggerHandler handler);
  void TriggerRemove(SetTriggerType type, const TriggerHandler& handler);
  // Velocity zero; kinematic when intParameter > 0, else dynamic.
  void ChangeRigidbodyIsKinematic(int intParameter);
  // How much of a drain step a fighter loses: value × (0.4 + 0.6 × HP / mixHP).
  float RecouverBalanceRules(float value) const;
  float DistanceXZToTransform(const qf::Transform& target) const;
  // Loses the own attack window without a hit (a parried attacker's animation).
  void OnFlick();
  // During a movement burst: bumping into a fighter stops both bodies.
  void SetColliderVelocity0(const qf::Collision& collision);

  // ---- Shared pieces of hit resolution, for the subclasses' overrides. ----
  // The attacker of a melee contact: the Weapon's character, when the collider has a Weapon.
  static Character* AttackerOf(qf::Collider* other);
  // Closes the attacker's switch entry for this fighter; false when it was not open (no hit).
  bool ConsumeHurtSwitch(Character& attacker);
  // The first steps every fighter's weapon-hit resolution shares: the attacker behind a weapon
  // contact when the hit goes on, else null. A living fighter not yet in its death state is hit
  // once per window: the attacker's entry closes here even when the hit then does nothing.
  Character* AcceptWeaponHit(qf::Collider* other);
  // Does the attacker's window still hold this fighter as a target.
  bool IsHurtSwitchOpen(const Character& attacker) const;
  // The frontal test of a block: holds when the attacker stands within 80° of this fighter's
  // forward direction on the ground plane; otherwise logs "成功防御失败 angle: " with the angle.
  bool BlockHoldsAgainst(const Character& attacker) const;
  // The victim side of damage effects 2, 5 and 6 (others do nothing).
  void ApplyDamageEffect(Character& attacker, int code);
  // Redraws the life bar's health fill (HP / mixHP) and balance fill.
  void DrawHealthBar();
  void DrawBalanceBar();

  // ---- The own animation state machine's parameters (nothing happens without an animator). ----
  void AnimatorSetTrigger(std::string_view name);
  void AnimatorResetTrigger(std::string_view name);
  void AnimatorSetBool(std::string_view name, bool value);
  void AnimatorSetInteger(std::string_view name, int value);
  void AnimatorSetFloat(std::string_view name, float value);

  // ---- Engine hooks. ----
  // Start runs GetInitInfo (the fighter initialises itself when it starts).
  void Start() override;
  // Contacts of the body are forwarded to the handler lists (stay: every physics step).
  void OnTriggerEnter(qf::Collider* other) override;
  void OnTriggerStay(qf::Collider* other) override;
  void OnTriggerExit(qf::Collider* other) override;
  void OnCollisionEnter(const qf::Collision& collision) override;
  void OnCollisionStay(const qf::Collision& collision) override;
  void OnCollisionExit(const qf::Collision& collision) override;
  void Fields(qf::FieldVisitor& v) override;

 protected:
  TriggerHandlers& TriggerList(SetTriggerType type);
  // The kill of an execution of the kick variant, announced after the victim was thrown.
  void SendDeadEventLater(float seconds);

  float balance_ = 0.0f;  // the balance property's backing field
};

// The name of a hurt type ("withstand"), for logs and tests.
std::string_view HurtTypeName(Character::HurtType type);

}  // namespace game
