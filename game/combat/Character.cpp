/*
 * Sets up a fighter from its own scene object, keeps track of its opponents and passes animation
 * parameters and body contacts on. GetInitInfo, run by Start, has to come first, because movement
 * and animation do nothing until it has found the body and the animator. An attack then runs
 * through the hurt switch: animation events open or close its entries, and a victim looks itself
 * up in the attacker's switch and closes its entry there. Contacts travel from the engine hooks to
 * the handler lists.
 */
#include "game/combat/Character.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Shapes.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/Weapon.h"
#include "game/core/StaticVariable.h"
#include "game/overlay/Lifebar.h"

namespace game {

Character::Character() = default;
Character::~Character() = default;

// ---- Initialisation and tags ----

void Character::GetInitInfo() {
  // Whatever HP holds at this moment becomes the maximum, so running this again on a fighter at 40
  // of 100 would leave it with a maximum of 40.
  mixHP = HP;
  // The balance maximum equals the initial hit points.
  mixBalance = HP;
  sumMoveSpeed = moveSpeed;
  animator = GetComponent<qf::Animator>();
  rigidbody = GetComponent<qf::Rigidbody>();
  myCollider = GetComponent<qf::CapsuleCollider>();
  characterHeight = myCollider ? myCollider->height : 0.0f;
  myTag = gameObject()->tag;
  // Every tag other than "Enemy" takes the else branch and gets the enemies as opponents.
  if (myTag == kEnemyTag) {
    opposizeTag = std::string(StaticVariable::PlayerTag);
    oWeaponTag = std::string(kPlayerWeaponsTag);
  } else {
    opposizeTag = std::string(kEnemyTag);
    oWeaponTag = std::string(kEnemyWeaponsTag);
  }
  balanceDetectionRestoreTime = kBalanceDrainDelay;
}

void Character::GetInformation() {
  myTag = gameObject()->tag;
  // The test is on the player's tag here, so every other tag gets the player as opponent.
  if (myTag == StaticVariable::PlayerTag) {
    opposizeTag = std::string(kEnemyTag);
    oWeaponTag = std::string(kEnemyWeaponsTag);
  } else {
    opposizeTag = std::string(StaticVariable::PlayerTag);
    oWeaponTag = std::string(kPlayerWeaponsTag);
  }
}

// ---- Opponents and the hurt switch ----

void Character::GetNearllyOppsizeCharacter() {
  // Tagged objects without a Character are skipped. Since all entries start false, a rebuild
  // during an attack window also ends that window.
  nearllyOppsizeCharacter.clear();
  for (qf::GameObject* object : gameObject()->scene().FindGameObjectsWithTag(opposizeTag)) {
    if (Character* c = object->GetComponent<Character>()) nearllyOppsizeCharacter.emplace_back(c);
  }
  hurtSwitch = HurtSwitch{};
  for (const auto& c : nearllyOppsizeCharacter) hurtSwitch[c] = false;
}

void Character::GetNearllyOppsizeCharacter(const std::vector<qf::Ref<Character>>& oppzizes,
                                           GetCharacterMethod getMethod) {
  // List and switch must be emptied together: the loop below uses the switch to spot known
  // opponents, so leftover entries would keep them out of the new list.
  if (getMethod == GetCharacterMethod::create) {
    nearllyOppsizeCharacter.clear();
    hurtSwitch = HurtSwitch{};
  }
  for (const auto& c : oppzizes) {
    // An opponent already gone, or already known, is not entered again: the switch holds each
    // opponent once and the list matches it.
    if (!c || hurtSwitch.count(c) > 0) continue;
    nearllyOppsizeCharacter.push_back(c);
    hurtSwitch[c] = false;
  }
}

void Character::AddNearllyOppsizeCharacter(Character* character) {
  if (!character) return;
  const qf::Ref<Character> ref(character);
  // The list decides here, not the switch. OnKill leaves the list alone, so a killed opponent that
  // is added again returns here without a new entry.
  if (std::find(nearllyOppsizeCharacter.begin(), nearllyOppsizeCharacter.end(), ref) != nearllyOppsizeCharacter.end())
    return;
  nearllyOppsizeCharacter.push_back(ref);
  hurtSwitch[ref] = false;
}

void Character::OnKill(Character* character) {
  // RefreshDamage only walks existing entries, so later windows cannot open for this fighter until
  // something enters it again.
  if (character) hurtSwitch.erase(qf::Ref<Character>(character));
}

// ---- The attack window ----

void Character::DamageDetermineSwitch(const AnimationEvent& e) {
  // An event with int 2 and float 1.5 stores both and opens all entries; a following event with
  // int 0 only closes them. The float is taken as it is, even 0.
  if (e.intParameter > 0) {
    damageEffect = e.intParameter;
    damageFloat = e.floatParameter;
  }
  RefreshDamage(e.intParameter > 0);
}

void Character::RefreshDamage(bool hurtBool) {
  // Opening again before a close also re-arms opponents that were already hit in this window.
  for (auto& [opponent, open] : hurtSwitch) open = hurtBool;
}

void Character::OnFlick() {
  isEffectiveAnimation = false;
  RefreshDamage(false);
}

bool Character::IsHurtSwitchOpen(const Character& attacker) const {
  // The map's key type refers to a non-const Character, hence the cast; the key serves only for
  // the lookup.
  const auto it = attacker.hurtSwitch.find(qf::Ref<Character>(const_cast<Character*>(this)));
  return it != attacker.hurtSwitch.end() && it->second;
}

bool Character::ConsumeHurtSwitch(Character& attacker) {
  // The entry belongs to the attacker and is keyed by the victim. If two contacts arrive in one
  // window, the first finds true and closes it, the second finds false and is no hit. Using find
  // keeps an unknown fighter from being added by the lookup.
  const auto it = attacker.hurtSwitch.find(qf::Ref<Character>(this));
  if (it == attacker.hurtSwitch.end() || !it->second) return false;
  it->second = false;
  return true;
}

Character* Character::AttackerOf(qf::Collider* other) {
  if (!other) return nullptr;
  // The Weapon must be on the collider's own object; a contact without one has no attacker.
  Weapon* weapon = other->GetComponent<Weapon>();
  return weapon ? weapon->character.get() : nullptr;
}

// ---- Simple virtual operations ----

void Character::Move(const qf::Vec3& moveDirection) {
  if (!rigidbody) return;
  // The direction is not normalised, so its length scales the speed: length 1 at speed 5 with a
  // 0.02 s step moves 0.1 units.
  rigidbody->MovePosition(rigidbody->position() + moveDirection * sumMoveSpeed * qf::Time::fixedDeltaTime());
}

void Character::Attack(int typeValue) {
  AnimatorSetTrigger(attackTrigger);
  AnimatorSetInteger(attackTypeInt, typeValue);
}

Character::HurtType Character::EffectHurt(qf::Collider* /*other*/) {
  return HurtType::none;
}

void Character::Dead() {
  // characterHeight is left unchanged, so the height measured by GetInitInfo is still known after
  // death.
  if (myCollider) myCollider->height = 0.0f;
  isDie = true;
  // The balance drain and its pending delay end here too, so the meter stays where it was at
  // death.
  StopAllRoutines();
}

void Character::Flick() {
  AnimatorSetTrigger("Flick");
}

void Character::OnUnbalance() {
  AnimatorSetTrigger("Unbalance");
}

void Character::FallGround() {
  AnimatorSetTrigger("FallGround");
}

void Character::OpenBati() {
  isBati = true;
}

void Character::CloseBati() {
  isBati = false;
}

void Character::BloodParticlePlay(Character* /*attacker*/, int /*index*/) {
  if (!bloodParticle) return;
  // A template that sets no burst size still shows a small burst.
  constexpr int kDefaultBurst = 24;
  bloodParticle->Emit(bloodParticle->burstOnStart > 0 ? bloodParticle->burstOnStart : kDefaultBurst);
}

void Character::ChangeRigidbodyIsKinematic(int intParameter) {
  if (!rigidbody) return;
  // Cleared for both directions of the switch, so a body made dynamic again does not carry on with
  // an old velocity.
  rigidbody->SetVelocity(qf::Vec3(0.0f));
  rigidbody->isKinematic = intParameter > 0;
}

float Character::DistanceXZToTransform(const qf::Transform& target) const {
  const qf::Vec3 a = transform().position();
  const qf::Vec3 b = target.position();
  // Height is ignored: (0, 0, 0) and (3, 9, 4) are 5 apart.
  return glm::length(qf::Vec2(a.x - b.x, a.z - b.z));
}

// ---- Animator parameters ----

void Character::AnimatorSetTrigger(std::string_view name) {
  // A trigger sent before GetInitInfo has found the animator is dropped, not kept for later.
  if (animator) animator->SetTrigger(name);
}
void Character::AnimatorResetTrigger(std::string_view name) {
  if (animator) animator->ResetTrigger(name);
}
void Character::AnimatorSetBool(std::string_view name, bool value) {
  if (animator) animator->SetBool(name, value);
}
void Character::AnimatorSetInteger(std::string_view name, int value) {
  if (animator) animator->SetInteger(name, value);
}
void Character::AnimatorSetFloat(std::string_view name, float value) {
  if (animator) animator->SetFloat(name, value);
}

// ---- Contact forwarding ----

Character::TriggerHandlers& Character::TriggerList(SetTriggerType type) {
  switch (type) {
    case SetTriggerType::Enter:
      return onTriggerEnter;
    case SetTriggerType::Exit:
      return onTriggerExit;
    // Stay shares the final return, so the function yields a valid list for whatever value it is
    // given.
    case SetTriggerType::Stay:
      break;
  }
  return onTriggerStay;
}

void Character::TriggerAdd(SetTriggerType type, TriggerHandler handler) {
  TriggerList(type).Add(std::move(handler));
}

void Character::TriggerRemove(SetTriggerType type, const TriggerHandler& handler) {
  TriggerList(type).Remove(handler);
}

void Character::Start() {
  // The call is virtual, so a subclass's own GetInitInfo runs from here as well.
  GetInitInfo();
}

void Character::OnTriggerEnter(qf::Collider* other) {
  // The flag is read at each contact, so switching it takes effect at once and leaves the
  // subscriptions in place.
  if (forwardContacts) onTriggerEnter.Invoke(other);
}
void Character::OnTriggerStay(qf::Collider* other) {
  if (forwardContacts) onTriggerStay.Invoke(other);
}
void Character::OnTriggerExit(qf::Collider* other) {
  if (forwardContacts) onTriggerExit.Invoke(other);
}
void Character::OnCollisionEnter(const qf::Collision& collision) {
  if (forwardContacts) onCollisionEnter.Invoke(collision);
}
void Character::OnCollisionStay(const qf::Collision& collision) {
  if (forwardContacts) onCollisionStay.Invoke(collision);
}
void Character::OnCollisionExit(const qf::Collision& collision) {
  if (forwardContacts) onCollisionExit.Invoke(collision);
}

// ---- Fields ----

void Character::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("HP", HP);
  // GetInitInfo overwrites mixHP, sumMoveSpeed and mixBalance, so values read for them last only
  // until it runs.
  v("mixHP", mixHP);
  v("moveSpeed", moveSpeed);
  v("sumMoveSpeed", sumMoveSpeed);
  v("currentWeaponID", currentWeaponID);
  v("attack", attack);
  v("defense", defense);
  // Reading writes the backing field directly and bypasses SetBalance: no cap, no OnUnbalance and
  // no restart of the drain.
  v.Value(
      "balance", [this] { return nlohmann::json(balance_); },
      [this](const nlohmann::json& j) { balance_ = j.get<float>(); });
  v("mixBalance", mixBalance);
  v("weaponParent", weaponParent);
  // Enums are stored as plain integers without a range check, so renumbering the enumerators
  // changes the meaning of data already written.
  v.Value(
      "characterState", [this] { return nlohmann::json(static_cast<int>(characterState)); },
      [this](const nlohmann::json& j) { characterState = static_cast<CharacterState>(j.get<int>()); });
  v("navMeshAgent", navMeshAgent);
  v("audioSource", audioSource);
  v("attackTrigger", attackTrigger);
  v("attackTypeInt", attackTypeInt);
  v("mSwordHitablePoints", mSwordHitablePoints);
  v("isDie", isDie);
  v("sumAttack", sumAttack);
  v("sumDefense", sumDefense);
  v("isBati", isBati);
  v("bloodParticle", bloodParticle);
  v("damageEffect", damageEffect);
  v("damageFloat", damageFloat);
  v.Value(
      "characterCamp", [this] { return nlohmann::json(static_cast<int>(characterCamp)); },
      [this](const nlohmann::json& j) { characterCamp = static_cast<CharacterCamp>(j.get<int>()); });
  v.Value(
      "gameEventKind", [this] { return nlohmann::json(static_cast<int>(gameEventKind)); },
      [this](const nlohmann::json& j) { gameEventKind = static_cast<GameEventKind>(j.get<int>()); });
  v("teamID", teamID);
  v("forwardContacts", forwardContacts);
}

std::string_view HurtTypeName(Character::HurtType type) {
  // Without a default case, compilers can warn when a new enumerator has no name here; the final
  // "?" covers integers cast from outside the enum.
  switch (type) {
    case Character::HurtType::none:
      return "none";
    case Character::HurtType::compete:
      return "compete";
    case Character::HurtType::steey:
      return "steey";
    case Character::HurtType::flick:
      return "flick";
    case Character::HurtType::withstand:
      return "withstand";
    case Character::HurtType::hurt:
      return "hurt";
    case Character::HurtType::onlyHurt:
      return "onlyHurt";
    case Character::HurtType::dodge:
      return "dodge";
    case Character::HurtType::detect:
      return "detect";
  }
  return "?";
}

}  // namespace game
