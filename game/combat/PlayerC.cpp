// The player's initialisation, movement and sprint, jump, balance, kills, inner energy, execute
// heal, sounds and fields.

#include "game/combat/PlayerC.h"

#include <algorithm>
#include <optional>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Shapes.h"
#include "engine/render/Camera.h"
#include "engine/resources/ResourceStore.h"
#include "game/combat/PlayerHud.h"
#include "game/combat/PlayerStateBehaviours.h"
#include "game/core/EventCenter.h"
#include "game/core/GM.h"
#include "game/core/PathData.h"
#include "game/core/StaticVariable.h"
#include "game/overlay/HurtValueText.h"
#include "game/world/SkillCatalogue.h"

namespace game {

namespace {

// The action of the passive skill that lets executions restore health.
constexpr std::string_view kExecuteHealAction = "处决敌人回血";

}  // namespace

PlayerC::PlayerC() = default;
PlayerC::~PlayerC() = default;

// ---- Initialisation ----

void PlayerC::GetInitInfo() {
  hurtTextPrefab = HurtValueText::TemplatePath;
  // The balance limit is copied from mixHP, so mixHP must have its final value before this runs.
  mixBalance = mixHP;
  animator = GetComponent<qf::Animator>();
  rigidbody = GetComponent<qf::Rigidbody>();
  myCollider = GetComponent<qf::CapsuleCollider>();
  characterHeight = myCollider ? myCollider->height : 0.0f;
  myTag = gameObject()->tag;
  // The tag decides the sides: the player's tag makes enemies and their weapons the opposition,
  // and any other tag makes it the player and the player's weapons.
  if (myTag == StaticVariable::PlayerTag) {
    opposizeTag = std::string(kEnemyTag);
    oWeaponTag = std::string(kEnemyWeaponsTag);
  } else {
    opposizeTag = std::string(StaticVariable::PlayerTag);
    oWeaponTag = std::string(kPlayerWeaponsTag);
  }
  // Both values start from the constant, replacing whatever the two fields held before.
  dodgeEvergyMix = dodgeEvergyCurrent = kDodgeEvergyMix;
  // The base speed, to which EnterSprint adds its share and from which ExitSprint takes it back.
  sumMoveSpeed = moveSpeed;

  GM* gm = GM::Existing();
  const std::shared_ptr<CharacterData> profile = gm ? gm->characterDataCache : nullptr;
  if (profile && !profile->unlockSkillIDic.empty()) {
    const std::optional<std::string> text = qf::ResourceStore::Instance().LoadText(PathData::AllSkillDataPath);
    // If the text cannot be loaded, the catalogue is empty and each id fails the range check
    // below, so the player starts without skill clips.
    const std::vector<SkillData> catalogue = text ? ParseSkillCatalogue(*text) : std::vector<SkillData>{};
    std::vector<std::string> animations;
    for (const auto& [id, unlocked] : profile->unlockSkillIDic) {
      // An id outside the catalogue comes from a damaged profile: skipped, not read past the end.
      if (!unlocked || id < 0 || static_cast<size_t>(id) >= catalogue.size()) continue;
      const SkillData& skill = catalogue[static_cast<size_t>(id)];
      // A skill that is not passive contributes its clip. Among the passive ones, only the execute
      // heal has something to set up here.
      if (skill.skillKind != SkillKind::passive) {
        animations.push_back(skill.animationName);
      } else if (skill.ActionName() == kExecuteHealAction) {
        AddListenerOnExecuteRecover();
      }
    }
    // All clips go in with one call, so the overrides are copied and installed once instead of
    // once per skill.
    if (!animations.empty()) ChangeAnimatorController(animations);
  }
  qf::log::Info("角色加载完成");
}

// ---- Movement ----

void PlayerC::Move() {
  // A missing rocker counts as one that is not being moved and gives -1.
  AnimatorSetFloat("Velocity", rocker && rocker->isRocking ? 1.0f : -1.0f);
}

void PlayerC::MoveByRocker() {
  if (!rocker) return;
  float cameraYaw = 0.0f;
  if (qf::Camera* camera = qf::Camera::Main(gameObject()->scene())) cameraYaw = camera->transform().eulerAngles().y;
  // Adding the camera's yaw makes the stick work relative to the view: angle 30 with rocHorizontal
  // -1 and a camera yaw of 90 gives 60. Without a main camera the stick follows the world axes.
  const float yaw = rocker->angle * rocker->rocHorizontal + cameraYaw;
  transform().SetEulerAngles(qf::Vec3(0.0f, yaw, 0.0f));
  // Without a rigidbody the player still turns but does not move.
  if (!rigidbody) return;
  const qf::Vec3 forward = transform().forward();
  // The step is scaled by the fixed time step, so this has to run once per physics step; at speed
  // 5 and a step of 0.02 it covers 0.1. The height of forward is dropped to keep the move level.
  rigidbody->MovePosition(rigidbody->position() +
                          qf::Vec3(forward.x, 0.0f, forward.z) * sumMoveSpeed * qf::Time::fixedDeltaTime());
}

qf::RoutineHandle PlayerC::EnterRun() {
  // The player comes in as a parameter and not as a capture: the lambda object is gone once this
  // statement ends, while a parameter is kept in the coroutine's own frame across the wait.
  return StartRoutine([](PlayerC* self) -> qf::Routine {
    co_await qf::WaitForSeconds{kRunToSprintSeconds};
    self->AnimatorSetFloat("Velocity", 2.0f);
  }(this));
}

void PlayerC::ExitRun(qf::RoutineHandle toSprint) {
  // Stopping the routine before its wait is over keeps Velocity from being raised to 2 after the
  // run has ended. An empty handle is ignored.
  if (toSprint) StopRoutine(toSprint);
}

void PlayerC::EnterSprint() {
  AnimatorSetTrigger("Works");
  // The share is taken from moveSpeed, not from the running sum: with moveSpeed 4 and a share of
  // 0.5, the sum goes from 4 to 6. ExitSprint subtracts the same amount, so the two calls must be
  // paired and moveSpeed must not change in between, or sumMoveSpeed drifts.
  sumMoveSpeed += moveSpeed * kSprintSpeedShare;
}

void PlayerC::ExitSprint() {
  sumMoveSpeed -= moveSpeed * kSprintSpeedShare;
}

void PlayerC::Jump() {
  AnimatorSetBool("Jump", true);
}

// ---- Balance, kills, death ----

void PlayerC::ExitUnbalance() {
  // Passes the whole current balance as a negative change, so the reset takes the same path
  // through ChangeBalance as other changes.
  ChangeBalance(-balance());
}

void PlayerC::ResetBalance() {
  ChangeBalance(-balance());
}

void PlayerC::OnKill(Character* character) {
  Character::OnKill(character);
  if (!character) return;
  // Takes the killed opponent off the list that Attack hands to CorrectionAttackRotation, so the
  // next attack does not turn towards it. Duplicate entries go as well.
  std::erase(nearllyOppsizeCharacter, qf::Ref<Character>(character));
}

void PlayerC::SendDeadEvent() {
  // The base announces the death before Dead runs.
  Character::SendDeadEvent();
  Dead();
}

void PlayerC::OnRecoverHP(int value) {
  // Healing stops at mixHP: 95 plus 10 with a limit of 100 gives 100.
  HP = std::min(mixHP, HP + static_cast<float>(value));
  DrawHealthBar();
}

// ---- Inner energy and the execute heal ----

void PlayerC::GetZhenQi(int value) {
  // Energy above ZhenQiMix is lost, and the HUD text is refreshed even when the value was already
  // full.
  ZhenQi = std::min(ZhenQiMix, ZhenQi + value);
  if (PlayerHud* hud = Hud()) hud->RefreshZhenQiCountText();
}

void PlayerC::AddListenerOnExecuteRecover() {
  // Once: a skill unlocked again (or met again on the next level's set-up) heals once per execution.
  if (executeHealSubscribed_) return;
  executeHealSubscribed_ = true;
  EventCenter::AddListener(EventName::SuccessfulExecute, CallBack<Character*>(this, &PlayerC::OnExecuteRecover));
}

void PlayerC::OnExecuteRecover(Character* /*character*/) {
  // Heals by a fixed amount, whichever character was executed, with the same cap as OnRecoverHP.
  HP = std::min(mixHP, HP + kExecuteHeal);
  DrawHealthBar();
}

// ---- Helpers ----

std::string_view PlayerC::GetMyStateMachineBehaviourName(CharacterState state) {
  // States without a case of their own get the name of the base behaviour.
  switch (state) {
    case CharacterState::idle:
      return "IdleAnimationState";
    case CharacterState::run:
      return "RunAnimationState";
    case CharacterState::attack:
      return "AttackAnimationState";
    case CharacterState::hurt:
      return "HurtAnimationState";
    case CharacterState::dead:
      return "DeadAnimationState";
    case CharacterState::block:
      return "BlockAnimationState";
    case CharacterState::dodge:
      return "DodgeAnimationState";
    case CharacterState::charge:
      return "ChargeAnimationState";
    case CharacterState::invincible:
      return "InvincibleAnimationState";
    case CharacterState::jump:
      return "JumpAnimationState";
    case CharacterState::strain:
      return "StrainAnimationState";
    case CharacterState::detect:
      return "DetectAnimationState";
    case CharacterState::spasticity:
      // This name does not follow from the state's name, so the names cannot be built from the
      // enumerators.
      return "FlickAnimationState";
    case CharacterState::perfectBlock:
      return "PerfectBlockAnimationState";
    case CharacterState::sprint:
      return "SprintAnimationState";
    default:
      return "MyStateMachineBehaviour";
  }
}

HurtAnimationState* PlayerC::HurtState() const {
  // Null without an animator or without such a behaviour, so callers have to test it.
  return animator ? animator->GetBehaviour<HurtAnimationState>() : nullptr;
}

PlayerHud* PlayerC::Hud() {
  GM* gm = GM::Existing();
  // Looked up on each call and not cached, so the answer follows what is registered at that
  // moment; null is a normal result that callers test for.
  return gm ? gm->providers.Find<PlayerHud>() : nullptr;
}

bool PlayerC::PlaySound(const std::string& clipName, bool loop) {
  // find leaves the dictionary alone, where operator[] would insert an empty entry for an unknown
  // name. On a failure the method returns false before touching the source, so a sound already
  // playing goes on.
  const auto it = audioClipDic.find(clipName);
  if (!audioSource || it == audioClipDic.end() || !it->second) return false;
  // There is one source for these sounds, so a new clip takes the place of the previous one; clip
  // and loop are set before Play so that it starts with both.
  audioSource->SetClip(it->second);
  audioSource->loop = loop;
  audioSource->Play();
  return true;
}

void PlayerC::OnDestroy() {
  // The execute heal may never have been subscribed; only a subscription made is removed.
  if (executeHealSubscribed_) {
    executeHealSubscribed_ = false;
    // The callback is built from the same object and method as in AddListenerOnExecuteRecover,
    // which is what makes it match the one added there.
    EventCenter::RemoveListener(EventName::SuccessfulExecute, CallBack<Character*>(this, &PlayerC::OnExecuteRecover));
  }
}

void PlayerC::Fields(qf::FieldVisitor& v) {
  // The base's fields are visited first, then the player's own, each under the name given as a
  // string.
  Character::Fields(v);
  v("executeRange", executeRange);
  v("ArmorHP", ArmorHP);
  v("ZhenQiMix", ZhenQiMix);
  v("ZhenQi", ZhenQi);
  v("isFinishAttack", isFinishAttack);
  v("AttackPressing", AttackPressing);
  v("dodgeEvergyMix", dodgeEvergyMix);
  v("dodgeEvergyCurrent", dodgeEvergyCurrent);
  v("ResurgenceChangeCount", ResurgenceChangeCount);
  v("alreadyResurgenceCount", alreadyResurgenceCount);
}

}  // namespace game
