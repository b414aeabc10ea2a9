// The player's attacks: press and combo, target correction and execution, charge, the initiative
// skill, projectile skills and the clips that skills put in place.

#include <cmath>
#include <limits>
#include <optional>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Template.h"
#include "game/combat/PlayerC.h"
#include "game/combat/PlayerHud.h"
#include "game/combat/StraightFlightEffectAttack.h"
#include "game/core/GM.h"
#include "game/core/PathData.h"

namespace game {

namespace {

// Height is left out: from (0, 0, 0) to (3, 10, 4) the distance is 5.
float GroundDistance(const qf::Vec3& a, const qf::Vec3& b) {
  return glm::length(qf::Vec2(a.x - b.x, a.z - b.z));
}

// Degrees between the forward direction and the direction to a point, on the ground plane.
float GroundAngle(const qf::Transform& from, const qf::Vec3& point) {
  const qf::Vec3 forward = from.forward();
  const qf::Vec2 f(forward.x, forward.z);
  const qf::Vec3 to = point - from.position();
  const qf::Vec2 d(to.x, to.z);
  // A vector without length on the ground cannot be normalised, so a point straight above or below
  // counts as dead ahead, angle 0.
  if (glm::length(f) <= 0.0f || glm::length(d) <= 0.0f) return 0.0f;
  // Rounding can push the dot product slightly past 1, where acos would return NaN.
  const float c = glm::clamp(glm::dot(glm::normalize(f), glm::normalize(d)), -1.0f, 1.0f);
  return glm::degrees(std::acos(c));
}

std::optional<int> ParseIndex(const std::string& text) {
  try {
    size_t used = 0;
    const int value = std::stoi(text, &used);
    // stoi stops at the first character that is not a digit: "12a" uses 2 of 3 characters and is
    // refused. Empty or overflowing text makes it throw, which the catch turns into an empty
    // result.
    if (used != text.size()) return std::nullopt;
    return value;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

// ---- Press and combo ----

void PlayerC::OnPointDownAttack(HoldAttackControl* changAn) {
  if (!changAn) return;
  currentChangan = changAn;
  // Only a press that finds isFinishAttack set uses it up, marks the button as held and takes over
  // the button's callback. A press during a running attack skips this block but still goes on to
  // Attack.
  if (isFinishAttack) {
    isFinishAttack = false;
    AttackPressing = true;
    // The callback holds a Ref and tests it on each call, because the button can keep the callback
    // after this press is over.
    changAn->onTrigger = [self = qf::Ref<PlayerC>(this)](int index) {
      if (self) self->OnTriggerChangAn(index);
    };
  }
  Attack(changAn->attackType);
}

void PlayerC::Attack(int typeValue) {
  Character::Attack(typeValue);
  // Runs on each attack, so executeCharacter follows the latest one and becomes null when no
  // opponent qualifies.
  executeCharacter = CorrectionAttackRotation(nearllyOppsizeCharacter, kExecuteRange);
}

void PlayerC::Execute(Character* /*character*/) {
  AnimatorSetTrigger("Execute");
}

void PlayerC::OnTriggerChangAn(int /*index*/) {
  // The press is over before the attack turned into a charge: released (0), or held through the
  // whole first stage, after which the button reports no release and so cannot time a charge.
  AttackPressing = false;
}

// ---- Target correction and execution ----

Character* PlayerC::CorrectionAttackRotation(const std::vector<qf::Ref<Character>>& oppsizes, float range) {
  // Collects candidates in one pass, then lets the smallest turning angle decide among them.
  // Unbalanced opponents within executeRange take priority over all others; without one, only the
  // nearest remain. With range 5 and distances 3, 2 and 2, the 3 is taken, the first 2 replaces it
  // and the second 2 joins as a tie, so the angle chooses between the last two. Returns null,
  // without turning, when nobody qualifies.
  std::vector<Character*> candidates;
  float nearest = std::numeric_limits<float>::infinity();
  bool executable = false;
  const qf::Vec3 own = transform().position();
  for (const qf::Ref<Character>& ref : oppsizes) {
    Character* opponent = ref.get();
    if (!opponent) continue;
    const float d = GroundDistance(own, opponent->transform().position());
    if (d < executeRange && opponent->characterState == CharacterState::unBalance) {
      // State is set before Execute fires its trigger, so the value is in place when the animator
      // reacts.
      AnimatorSetInteger("State", qf::Random::Range(0, 2));
      Execute(opponent);
      // The first executable opponent throws out the ordinary candidates gathered so far. Further
      // ones are added whatever their distance, so among them the angle alone decides.
      if (!executable) {
        candidates = {opponent};
        nearest = d;
        executable = true;
      } else {
        candidates.push_back(opponent);
      }
    } else if (executable) {
      continue;
    } else if (!candidates.empty()) {
      // range need not be tested again: the first candidate was inside it, and a later one must be
      // as near or nearer to get in.
      if (d < nearest) {
        candidates = {opponent};
        nearest = d;
      } else if (d == nearest) {
        candidates.push_back(opponent);
      }
    } else if (d < range) {
      candidates.push_back(opponent);
      nearest = d;
    }
  }
  if (candidates.empty()) return nullptr;
  Character* chosen = candidates.front();
  float bestAngle = GroundAngle(transform(), chosen->transform().position());
  for (size_t i = 1; i < candidates.size(); ++i) {
    const float angle = GroundAngle(transform(), candidates[i]->transform().position());
    // On equal angles the opponent that comes earlier in the list stays chosen.
    if (angle < bestAngle) {
      bestAngle = angle;
      chosen = candidates[i];
    }
  }
  qf::Vec3 target = chosen->transform().position();
  // Aiming at the player's own height keeps the turn level; otherwise a target on higher ground
  // would tilt the player.
  target.y = own.y;
  // An opponent on the very same ground spot gives no direction to look in, so the rotation stays
  // as it is.
  if (GroundDistance(own, target) > 0.0f) transform().LookAt(target);
  return chosen;
}

// ---- Charge ----

void PlayerC::Charge(int /*animationEventID*/) {
  qf::log::Info("执行了转蓄力方法");
  // AttackPressing is still true only if neither OnTriggerChangAn nor OnTrigger has run since the
  // press; otherwise the attack goes on as a normal one.
  if (AttackPressing) OnChage();
}

void PlayerC::OnTrigger(int index) {
  qf::log::Info("蓄力阶段：" + std::to_string(index));
  AnimatorSetBool("Charge", false);
  AnimatorSetInteger("Stage", index);
  // Clearing the flag keeps a later Charge event from starting another charge for the same press.
  AttackPressing = false;
}

// ---- Initiative skill and projectiles ----

void PlayerC::InitiativeSkill(int consumption) {
  PlayerHud* hud = Hud();
  // Having exactly the cost is enough: 3 of 3 leaves 0, while 2 of 3 is refused before anything is
  // spent. The HUD is optional, and without it the skill still runs.
  if (ZhenQi < consumption) {
    if (hud) hud->OnZhenQiUnenough();
    qf::log::Info(" 真气不足");
    return;
  }
  ZhenQi -= consumption;
  // The attack type goes in before the trigger, so the animator chooses its transition with the
  // new type.
  AnimatorSetInteger(attackTypeInt, kSkillAttackType);
  AnimatorSetTrigger(attackTrigger);
  if (hud) hud->RefreshZhenQiCountText();
}

void PlayerC::CreateEffectAttack(const AnimationEvent& e) {
  const std::optional<int> templateIndex = ParseIndex(e.stringParameter);
  // The string parameter selects the template and the int parameter the data record. Both are
  // checked before anything is created, so a bad event leaves no object behind.
  if (!templateIndex || *templateIndex < 0 || static_cast<size_t>(*templateIndex) >= PathData::EffectAttackArr.size()) {
    qf::log::Errorf("CreateEffectAttack: no effect template '{}'", e.stringParameter);
    return;
  }
  GM* gm = GM::Existing();
  if (!gm || e.intParameter < 0 || static_cast<size_t>(e.intParameter) >= gm->effectAttackDataList.size()) {
    qf::log::Errorf("CreateEffectAttack: no effect record {}", e.intParameter);
    return;
  }
  // Created under the player's parent, beside the player and not below it, so the effect does not
  // move along with the player.
  qf::GameObject* object =
      qf::Instantiate(PathData::EffectAttackArr[static_cast<size_t>(*templateIndex)], transform().parent());
  if (!object) return;
  auto* effect = object->GetComponent<StraightFlightEffectAttack>();
  if (!effect) {
    qf::log::Errorf("CreateEffectAttack: template '{}' flies no effect", e.stringParameter);
    // The instance is already in the scene at this point and has to be removed again.
    object->scene().Destroy(object);
    return;
  }
  object->tag = std::string(EffectAttack::kPlayerAttackTag);
  object->transform().SetPosition(transform().position());
  // The yaw of -15 degrees turns only the object; the direction passed to Init below is the
  // player's own forward.
  object->transform().SetRotation(transform().rotation() * qf::EulerDegrees(qf::Vec3(0.0f, -15.0f, 0.0f)));
  effect->Init(gm->effectAttackDataList[static_cast<size_t>(e.intParameter)], this, transform().forward());
}

// ---- Clips of skills ----

void PlayerC::ChangeAnimatorController(const std::string& animationName) {
  ChangeAnimatorController(std::vector<std::string>{animationName});
}

void PlayerC::ChangeAnimatorController(const std::vector<std::string>& animationNames) {
  if (!animator || !animator->controller()) return;
  // Works on a copy of the current overrides, so clips replaced earlier stay replaced, and
  // installs the result once after the loop.
  qf::AnimatorOverrideController overrides = animator->overrides();
  const qf::AnimatorController& controller = *animator->controller();
  for (const std::string& name : animationNames) {
    // The key is the part before the first underscore: "Slash_Fire" gives "Slash", and a name
    // without an underscore is its own key.
    const std::string key = name.substr(0, name.find('_'));
    const std::string path = PathData::PlayerAnimationFolderPath + name;
    // An empty key, as from "_Fire", would be a prefix of each clip name and replace them all, so
    // it is refused like a clip that does not load.
    if (key.empty() || !qf::AnimationClipLibrary::Instance().Load(path)) {
      qf::log::Warningf("ChangeAnimatorController: no skill clip '{}'", path);
      continue;
    }
    for (const auto& layer : controller.layers) {
      for (const auto& state : layer.states) {
        const std::string shortName =
            state.clip.substr(state.clip.rfind('/') == std::string::npos ? 0 : state.clip.rfind('/') + 1);
        // rfind with position 0 tests for a prefix. For the key "Slash", a state clip
        // "Clips/Slash_Base" has the short name "Slash_Base", which now maps to the new path. If
        // two names share a key, the later one wins.
        if (shortName.rfind(key, 0) == 0) overrides.clips[shortName] = path;
      }
    }
  }
  animator->SetOverrideController(overrides);
  qf::log::Info("动画替换成功");
}

}  // namespace game
