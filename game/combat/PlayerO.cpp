/*
 * Joins the combat logic to a running level: bus events, camera, sounds, weapon and saved profile.
 * Start subscribes to the bus and the physics callbacks; after that the physics step drives
 * movement through the stick, trigger contacts go to the hit resolution, and clip events open and
 * close the attack window with its sound and trail. Small adapters expose the weapon, the revive
 * counters and the execute-heal skill as interfaces. A weapon change arrives as a bus event, goes
 * to GM and comes back as EquipWeapon. A won level copies the player's values into the profile.
 */
#include "game/combat/PlayerO.h"

#include <exception>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/OrbitCameraRig.h"
#include "engine/render/SwordTrail.h"
#include "game/combat/AttackSite.h"
#include "game/combat/MyStateMachineBehaviour.h"
#include "game/combat/PlayerStateBehaviours.h"
#include "game/combat/Weapon.h"
#include "game/core/EventCenter.h"
#include "game/core/ExecuteRecover.h"
#include "game/core/GM.h"
#include "game/core/LoadManager.h"
#include "game/core/PathData.h"
#include "game/core/PlayerResurgence.h"

namespace game {

namespace {

// The scene node that carries the orbit camera rig.
constexpr const char* kCameraRigNode = "Main Camera";

// The first object named `name` in the subtree of `root` (depth first).
qf::Transform* FindInSubtree(qf::Transform& root, std::string_view name) {
  // The root itself is not tested. A child's whole subtree is searched before its next sibling, so
  // a deep match under the first child wins over a shallow one under the second.
  for (qf::Transform* child : root.children()) {
    if (child->gameObject()->name == name) return child;
    if (qf::Transform* found = FindInSubtree(*child, name)) return found;
  }
  return nullptr;
}

// Gives the part after the last slash, so "A/B/Run" becomes "Run"; a path without a slash is
// returned whole.
std::string ClipNameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// The player as GM.ChangeWeapon sees it.
class PlayerO::Wielder final : public WeaponWielder {
 public:
  // Holds a plain reference: the player owns this adapter through wielder_, so the adapter must
  // not be used once the player is gone.
  explicit Wielder(PlayerO& player) : player_(player) {}
  int& currentWeaponID() override { return player_.currentWeaponID; }
  int& sumAttack() override { return player_.sumAttack; }
  qf::Transform* weaponParent() override { return player_.WeaponParentTransform(); }
  void EquipWeapon(qf::GameObject* weaponObject, const WeaponData& data) override {
    player_.EquipWeapon(weaponObject, data);
  }

 private:
  PlayerO& player_;
};

// The player's revive counters as the death window sees them.
class PlayerO::Revives final : public PlayerResurgence {
 public:
  // The counters are handed out by reference, so a change made through the interface is at once
  // the player's own.
  explicit Revives(PlayerO& player) : player_(player) {}
  int& ResurgenceChangeCount() override { return player_.ResurgenceChangeCount; }
  int& alreadyResurgenceCount() override { return player_.alreadyResurgenceCount; }

 private:
  PlayerO& player_;
};

// The player as the skill "处决敌人回血" sees it.
class PlayerO::ExecuteHeal final : public ExecuteRecover {
 public:
  explicit ExecuteHeal(PlayerO& player) : player_(player) {}
  void AddListenerOnExecuteRecover() override { player_.AddListenerOnExecuteRecover(); }

 private:
  PlayerO& player_;
};

PlayerO::PlayerO()
    : wielder_(std::make_unique<Wielder>(*this)),
      revives_(std::make_unique<Revives>(*this)),
      executeHeal_(std::make_unique<ExecuteHeal>(*this)) {}
PlayerO::~PlayerO() = default;

// ---- Bus ----

template <class Visit>
void PlayerO::VisitListeners(Visit&& visit) {
  // This one list serves both subscribing and unsubscribing, so an event added here is also
  // removed in OnDestroy. OnKill is bound through the base class, yet the virtual call still lands
  // in PlayerC's override.
  visit(EventName::killed, CallBack<Character*>(static_cast<Character*>(this), &Character::OnKill));
  visit(EventName::CharacterAttackIncrease, CallBack<int>(this, &PlayerO::OnCharacterAttackIncrease));
  visit(EventName::CharacteMixHPIncrease, CallBack<int>(this, &PlayerO::OnCharacterMixHPIncrease));
  visit(EventName::CharacterDefenseIncrease, CallBack<int>(this, &PlayerO::OnCharacterDefenseIncrease));
  visit(EventName::ChangeWeapon, CallBack<int>(this, &PlayerO::OnChangeWeapon));
  visit(EventName::ChangePlayerAnimation, CallBack<std::string>(this, &PlayerO::OnChangePlayerAnimation));
  visit(EventName::recoverHP, CallBack<int>(this, &PlayerO::OnRecoverHPEvent));
}

void PlayerO::Awake() {
  Providers& providers = GM::Instance()->providers;
  wielderRegistration_ = providers.Register<WeaponWielder>(*wielder_);
  revivesRegistration_ = providers.Register<PlayerResurgence>(*revives_);
  executeHealRegistration_ = providers.Register<ExecuteRecover>(*executeHeal_);
  participantRegistration_ = providers.Register<LevelParticipant>(*this, CleanupOrder::kPlayerAnimationStates);
}

void PlayerO::Start() {
  // Subscribed before Character::Start, so that events sent while GetInitInfo runs already find
  // their listeners.
  VisitListeners([](EventName name, auto listener) { EventCenter::AddListener(name, listener); });
  subscribed_ = true;
  Character::Start();  // GetInitInfo
  if (qf::GameObject* rigNode = gameObject()->scene().Find(kCameraRigNode)) {
    if (auto* rig = rigNode->GetComponent<qf::OrbitCameraRig>()) {
      // Element 0 is what the camera looks at and element 2 what it follows; a missing element
      // leaves that target of the rig as it was. Snap comes after both so that it works with the
      // new targets.
      if (!bodyRootArr.empty() && bodyRootArr[0]) rig->lookAtTarget = bodyRootArr[0];
      if (bodyRootArr.size() > 2 && bodyRootArr[2]) rig->followTarget = bodyRootArr[2];
      rig->Snap();
    }
  }
  onCollisionExit.Add(CollisionHandler(static_cast<Character*>(this), &Character::StartStranining));
  onCollisionEnter.Add(CollisionHandler(static_cast<Character*>(this), &Character::StopStraining));
  // A stay event repeats for as long as the contact lasts, so one swing or effect can arrive here
  // many times; for effects, ConsumeHurtSwitch decides whether a repeat still counts.
  onTriggerStay.Add(TriggerHandler(this, &PlayerO::HurtDetection));
  LoadSounds();
  if (animator) {
    // The idle state's entry is called by hand, last of all, when the profile values, the handlers
    // and the sounds are in place.
    if (auto* idle = animator->GetBehaviour<IdleAnimationState>()) idle->OnStateMachineEnter(*animator, 0);
  }
}

void PlayerO::OnDestroy() {
  PlayerC::OnDestroy();
  wielderRegistration_.Reset();
  participantRegistration_.Reset();
  executeHealRegistration_.Reset();
  // A player destroyed before Start has no listeners to remove.
  if (!subscribed_) return;
  subscribed_ = false;
  VisitListeners([](EventName name, auto listener) { EventCenter::RemoveListener(name, listener); });
}

void PlayerO::HurtDetection(qf::Collider* collider) {
  // A contact may be a blade or an effect; each resolution turns away what is not its own.
  Hurt(collider);
  EffectHurt(collider);
}

void PlayerO::FixedUpdate() {
  // The stick decides whether the action runs, so onRocking stays silent while it is released or
  // centred, and also before the HUD has handed over a stick.
  if (rocker) rocker->RockerMove([this] { onRocking.Invoke(); });
}

// ---- Attack windows, sites, charge, footsteps ----

void PlayerO::DamageDetermineSwitch(const AnimationEvent& e) {
  Character::DamageDetermineSwitch(e);
  // The int parameter alone decides the direction: 0 or less closes the window, ends the attack
  // and darkens the trail; a positive value opens it.
  if (e.intParameter <= 0) {
    isFinishAttack = true;
    SetTrail(false);
    return;
  }
  // A missing clip is only logged; the trail still lights and the attack goes on without its
  // sound.
  if (!PlaySound(e.stringParameter)) {
    qf::log::Error(
        "audioSource.clip = audioClipDic[animationEvent.stringParameter];   animationEvent.stringParameter:" +
        e.stringParameter);
  }
  SetTrail(true);
}

void PlayerO::SetTrail(bool on) {
  if (!weaponTrail) return;
  weaponTrail->emitting = on;
}

void PlayerO::OpenAttackSite(const AnimationEvent& e) {
  // The event is copied because its string has two uses: for a kick it names the site, which is no
  // sound, so "Kick" takes its place before DamageDetermineSwitch plays it. Other strings pass
  // through unchanged as clip names.
  AnimationEvent window = e;
  if (e.stringParameter == kKickSiteAttack) {
    if (!myAttackSites.empty() && myAttackSites[0]) myAttackSites[0]->OpenTrigger();
    window.stringParameter = "Kick";
  }
  DamageDetermineSwitch(window);
}

void PlayerO::CloseAttackSite(const AnimationEvent& e) {
  if (e.stringParameter == kKickSiteAttack && !myAttackSites.empty() && myAttackSites[0])
    myAttackSites[0]->CloseTrigger();
  // The clip's event must carry an int of 0 or less here, or DamageDetermineSwitch would open the
  // window again.
  DamageDetermineSwitch(e);
}

void PlayerO::OnChage() {
  AnimatorSetBool("Charge", true);
  if (!currentChangan) return;
  // The stage must be set before LongPress starts timing it. With the single 0.8 s stage, a
  // release after 0.5 s reports 0 stages and a full hold reports 1.
  currentChangan->pings = {kChargeStageSeconds};
  currentChangan->LongPress(true);
}

void PlayerO::StartMove() {
  PlaySound("Run", true);
}

void PlayerO::StopMove() {
  if (!audioSource) return;
  // PlaySound uses the same source for other clips too, so this pauses whatever is on it, not just
  // the running sound.
  audioSource->loop = false;
  audioSource->Pause();
}

void PlayerO::LoadSounds() {
  audioClipDic.clear();
  auto* audio = qf::Engine::Current().FindService<qf::AudioSystem>();
  if (!audio) return;
  // Clips are keyed by file name alone, so of two paths ending in the same name the later one is
  // kept.
  for (const std::string& path : PathData::PlayerAudioClipPathArr) {
    // A clip that is not there is left out: playing it then only logs.
    if (auto clip = audio->LoadClip(path)) audioClipDic[ClipNameOf(path)] = std::move(clip);
  }
}

// ---- Attribute gains and other bus events ----

void PlayerO::ShowGain(const std::string& text, const qf::Vec4& color) {
  GM* gm = GM::Existing();
  GameWindows* windows = gm ? gm->providers.Find<GameWindows>() : nullptr;
  if (!windows) return;
  // The text appears half the character's height above its position: at a height of 2, one unit
  // up.
  windows->OpenCharacterGetWindow(text, transform().position() + qf::Vec3(0.0f, 1.0f, 0.0f) * characterHeight * 0.5f,
                                  color);
}

void PlayerO::OnCharacterAttackIncrease(int value) {
  // Both values must rise: sumAttack feeds the damage of the current level, while attack is what
  // OnLevelWon saves. With 10 and 15, a gain of 5 gives 15 and 20.
  attack += value;
  sumAttack += value;
  ShowGain("角色攻击力+" + std::to_string(value), kAttackGainColor);
}

void PlayerO::OnCharacterMixHPIncrease(int value) {
  // Current and maximum rise together, so the missing amount stays the same: 60 of 100 with a gain
  // of 20 becomes 80 of 120.
  HP += static_cast<float>(value);
  mixHP += static_cast<float>(value);
  DrawHealthBar();
  ShowGain("角色体力+" + std::to_string(value), kMixHPGainColor);
}

void PlayerO::OnCharacterDefenseIncrease(int value) {
  // As with attack, the gain counts from this blow on, not only from the next level.
  defense += value;
  sumDefense += value;
  ShowGain("角色防御力+" + std::to_string(value), kDefenseGainColor);
}

void PlayerO::OnChangeWeapon(int id) {
  GM::Instance()->ChangeWeapon(id);
}

void PlayerO::OnChangePlayerAnimation(std::string animationName) {
  ChangeAnimatorController(animationName);
}

void PlayerO::OnRecoverHPEvent(int value) {
  OnRecoverHP(value);
}

// ---- The weapon ----

qf::Transform* PlayerO::WeaponParentTransform() {
  return weaponParent ? &weaponParent->transform() : &transform();
}

void PlayerO::EquipWeapon(qf::GameObject* weaponObject, const WeaponData& data) {
  // The old weapon is destroyed unless the same object is being equipped again. Both pointers are
  // cleared before the null check, so passing no object leaves the player unarmed.
  if (weapon && weapon->gameObject() != weaponObject) gameObject()->scene().Destroy(weapon->gameObject());
  weapon = nullptr;
  weaponTrail = nullptr;
  if (!weaponObject) return;
  // One copy of the data is shared by all the weapon's parts, so they stay in agreement and do not
  // depend on the caller's object.
  auto record = std::make_shared<WeaponData>(data);
  Weapon* own = weaponObject->GetComponent<Weapon>();
  if (!own) own = weaponObject->AddComponent<Weapon>();
  // Every hit collider of the weapon (its blade) is the player's.
  for (Weapon* part : weaponObject->GetComponentsInChildren<Weapon>(true)) {
    part->character = this;
    part->weaponData = record;
  }
  weapon = own;

  qf::Transform* start = FindInSubtree(weaponObject->transform(), "Start");
  qf::Transform* end = FindInSubtree(weaponObject->transform(), "End");
  auto* trail = weaponObject->AddComponent<qf::SwordTrail>();
  // The trail's ends are stored in the weapon's own space, so they follow the blade as it swings.
  // The fourth component 1 makes the matrix apply its translation too.
  const qf::Mat4 toWeapon = weaponObject->transform().worldToLocalMatrix();
  if (start) trail->baseOffset = qf::Vec3(toWeapon * qf::Vec4(start->position(), 1.0f));
  if (end) trail->tipOffset = qf::Vec3(toWeapon * qf::Vec4(end->position(), 1.0f));
  if (auto material = LoadManager::Load<LoadedMaterial>(PathData::WeaponTrailMaterialPathArr[1]))
    trail->material = *material;
  // The trail stays dark until an attack window opens and SetTrail switches it on.
  trail->emitting = false;
  trail->Clear();
  weaponTrail = trail;
}

// ---- Level participant ----

void PlayerO::OnLevelWon(GM& /*gm*/, CharacterData& profile) {
  // The base attack and defense are saved, not the sums used in combat; HP is the current value,
  // so wounds carry over into the profile.
  profile.name = gameObject()->name;
  profile.HP = HP;
  profile.mixHP = mixHP;
  profile.attack = attack;
  profile.defense = defense;
  profile.weaponsID = currentWeaponID;
  profile.ZhenQiMix = ZhenQiMix;
  profile.ResurgenceChangeCount = ResurgenceChangeCount;
  profile.alreadyResurgenceCount = alreadyResurgenceCount;
}

void PlayerO::OnLevelCleanup(GM& /*gm*/) {
  if (!animator) return;
  for (MyStateMachineBehaviour* behaviour : animator->GetBehaviours<MyStateMachineBehaviour>()) {
    // The two calls are guarded separately, so a state that fails to leave still drops its
    // listener, and the states after it are still cleaned up.
    try {
      behaviour->OnStateMachineExit(*animator, 0);
    } catch (const std::exception& e) {
      qf::log::Error(std::string("PlayerO: an animation state failed to leave its sub-machine: ") + e.what());
    }
    try {
      behaviour->RemoveListenerOnCutState();
    } catch (const std::exception& e) {
      qf::log::Error(std::string("PlayerO: an animation state failed to drop its cut-state listener: ") + e.what());
    }
  }
}

void PlayerO::Fields(qf::FieldVisitor& v) {
  PlayerC::Fields(v);
  v("bodyRootArr", bodyRootArr);
  v("myAttackSites", myAttackSites);
}

}  // namespace game
