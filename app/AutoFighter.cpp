#include "app/AutoFighter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/combat/EnemyC.h"
#include "game/combat/PlayerO.h"
#include "game/core/GM.h"
#include "game/hud/FightPanel.h"
#include "game/hud/Rocker.h"
#include "game/world/CharacterCamp.h"
#include "game/world/CharacterKind.h"

namespace app {

namespace {

using game::CharacterState;

// The keys the battle HUD binds: 斩 (attack), 挡 (block), 闪 (dodge), the initiative skill, the bag.
constexpr const char* kAttackKey = "K";
constexpr const char* kBlockKey = "L";
constexpr const char* kDodgeKey = "Space";
constexpr const char* kSkillKey = "U";
constexpr const char* kBagKey = "B";
constexpr const char* kJumpKey = "I";

// Seconds from the start of an enemy's attack to each answer: its blow lands about 0.6 s in and the
// perfect-block window is the first 0.3 s of a block.
constexpr double kPerfectBlockAt = 0.4;
constexpr double kDodgeAt = 0.42;
constexpr double kDetectDodgeAt = 0.55;
constexpr double kComboSpacing = 0.36;
constexpr double kTap = 0.05;
// Distances on the ground, in metres.
constexpr float kThreatReach = 4.5f;  // an attack from this close is answered
constexpr float kStrikeReach = 2.2f;  // the player's blows reach this far
constexpr float kEngaged = 12.0f;     // an enemy this close is fought before the boss
constexpr float kSkillReach = 8.0f;
// The joystick's finger this many pixels from the base's centre: its heading is what counts (the
// knob stops on its rim).
constexpr float kStickPixels = 90.0f;
// Steering makes no progress when the player moved less than this in this long.
constexpr float kProgress = 0.6f;
constexpr double kProgressSeconds = 1.5;
constexpr double kDetourSeconds = 1.2;
constexpr float kLowHealth = 0.35f;
// Seconds a way found over the mesh is followed before it is looked up again, and how far the
// target may move meanwhile.
constexpr double kWaySeconds = 0.25;
constexpr float kTargetMoved = 1.0f;
// A path corner this close counts as reached.
constexpr float kCornerReached = 0.4f;
// Closer than this, a target off the mesh is approached in a straight line.
constexpr float kOffMeshApproach = 12.0f;
// Seconds in the player's charge before the attack key is tapped again to release it.
constexpr double kLongestCharge = 2.0;
// Seconds an in-level event's captain is sought out before the player leaves him to his fate.
constexpr double kPursuitSeconds = 90.0;
// Seconds of game time between two progress lines in the log.
constexpr double kReportSeconds = 60.0;

float GroundDistance(const qf::Vec3& a, const qf::Vec3& b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

bool Threatening(CharacterState s) {
  return s == CharacterState::attack || s == CharacterState::specialAttack;
}

// The inner energy the HUD's skill button asks for, as its label shows it; none when no skill is
// on the button.
int SkillCost(qf::Scene& scene) {
  auto* panel = scene.FindObjectOfType<game::FightPanel>();
  if (!panel || !panel->InitiativeSkillBtn || !panel->InitiativeSkillBtn->gameObject()->activeInHierarchy() ||
      !panel->InitiativeSkillConsumptionTxt)
    return std::numeric_limits<int>::max();
  const std::string& text = panel->InitiativeSkillConsumptionTxt->text();
  int cost = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::numeric_limits<int>::max();
    cost = cost * 10 + (c - '0');
  }
  return text.empty() || cost <= 0 ? std::numeric_limits<int>::max() : cost;
}

}  // namespace

void AutoFighter::BeginLevel() {
  ReleaseAll();
  seen_.clear();
  pursuit_.clear();
  lastReport_ = 0.0;
}

void AutoFighter::Schedule(const std::string& key, double at, double hold) {
  presses_.push_back(Press{key, at, at + hold, false});
}

bool AutoFighter::Busy(double now) const {
  return std::any_of(presses_.begin(), presses_.end(), [now](const Press& p) { return p.until >= now; });
}

void AutoFighter::RunPresses(double now) {
  for (Press& p : presses_) {
    if (!p.down && p.at <= now) {
      p.down = true;
      input_.InjectKey(qf::Input::KeyFromName(p.key), true);
    } else if (p.down && p.until <= now) {
      input_.InjectKey(qf::Input::KeyFromName(p.key), false);
      p.until = -1.0;  // released
    }
  }
  std::erase_if(presses_, [](const Press& p) { return p.down && p.until < 0.0; });
}

void AutoFighter::ReleaseAll() {
  for (const Press& p : presses_)
    if (p.down) input_.InjectKey(qf::Input::KeyFromName(p.key), false);
  presses_.clear();
  StopSteering();
}

double AutoFighter::Reaction() {
  // Up to 0.35 s late at skill 0, on time at skill 1.
  std::uniform_real_distribution<double> late(0.0, 0.35);
  return (1.0 - skill_) * late(random_);
}

bool AutoFighter::Misses() {
  std::uniform_real_distribution<double> chance(0.0, 1.0);
  return chance(random_) < (1.0 - skill_) * 0.6;
}

qf::Vec3 AutoFighter::Waypoint(qf::Engine& engine, const qf::Vec3& from, const qf::Vec3& to) const {
  const qf::NavigationSystem& navigation = engine.Service<qf::NavigationSystem>();
  const std::vector<qf::Vec3> corners = navigation.PathCorners(from, to, 4);
  // Close to a target the mesh does not reach (on a ledge, in a doorway): straight at it.
  if (corners.empty() || (GroundDistance(from, to) < kOffMeshApproach && GroundDistance(corners.back(), to) > 1.0f))
    return to;
  // The first corner is where the player stands; the next one not right under its feet leads on.
  for (std::size_t i = 1; i < corners.size(); ++i)
    if (GroundDistance(from, corners[i]) > kCornerReached) return corners[i];
  return to;
}

void AutoFighter::StopSteering() {
  wayUntil_ = -1.0;
  if (!steering_) return;
  input_.InjectTouchUp(1, stickAt_);
  steering_ = false;
}

void AutoFighter::Steer(qf::Engine& engine, const qf::Vec3& from, const qf::Vec3& to, double now) {
  qf::Scene& scene = engine.scene();
  game::Rocker* rocker = scene.FindObjectOfType<game::Rocker>();
  if (!rocker || !rocker->rockAxis) return;
  // The way is looked up again a few times a second, or at once when the target has moved on.
  if (now >= wayUntil_ || GroundDistance(to, wayTarget_) > kTargetMoved ||
      GroundDistance(from, aim_) < kCornerReached) {
    aim_ = Waypoint(engine, from, to);
    wayTarget_ = to;
    wayUntil_ = now + kWaySeconds;
  }
  const qf::Vec3 aim = aim_;
  float yaw = std::atan2(aim.x - from.x, aim.z - from.z) * 57.29578f;
  // No progress for a while: a turn to one side for a moment, then the way again.
  if (GroundDistance(from, progressFrom_) > kProgress) {
    progressFrom_ = from;
    progressAt_ = now;
  } else if (now - progressAt_ > kProgressSeconds && now > detourUntil_) {
    detourUntil_ = now + kDetourSeconds;
    detourTurn_ = std::uniform_int_distribution<int>(0, 1)(random_) ? 90.0f : -90.0f;
    Schedule(kJumpKey, now, kTap);
    progressAt_ = now + kDetourSeconds;
  }
  if (now < detourUntil_) yaw += detourTurn_;
  float cameraYaw = 0.0f;
  if (qf::Camera* camera = qf::Camera::Main(scene)) cameraYaw = camera->transform().eulerAngles().y;
  // The joystick's heading is measured from the screen's up, clockwise, relative to the camera.
  const float relative = (yaw - cameraYaw) / 57.29578f;
  const qf::Vec2 base = qf::UiSystem::ClickPoint(*rocker->rockAxis);
  const qf::Vec2 finger = base + qf::Vec2(std::sin(relative), std::cos(relative)) * kStickPixels;
  if (!steering_) {
    input_.InjectTouchDown(1, base);
    steering_ = true;
    stickBase_ = base;
    stickAt_ = base;
    progressFrom_ = from;
    progressAt_ = now;
    return;
  }
  if (glm::length(finger - stickAt_) > 0.5f) {
    input_.InjectTouchMove(1, finger);
    stickAt_ = finger;
  }
}

void AutoFighter::Step(qf::Engine& engine, game::GM& gm, double now) {
  struct StepClock {
    double& last;
    double now;
    ~StepClock() { last = now; }
  } clock{lastStep_, now};
  qf::Scene& scene = engine.scene();
  RunPresses(now);
  game::PlayerO* player = gm.playerO.get();
  if (!player || player->isDead() || !gm.characterParent) {
    ReleaseAll();
    return;
  }
  const qf::Vec3 me = player->transform().position();

  // Who is where, and which moves began since the last frame.
  game::EnemyC* nearest = nullptr;
  game::EnemyC* nearestBoss = nullptr;
  game::EnemyC* nearestCaptain = nullptr;  // the nearest in-level event's captain still pursued
  game::EnemyC* threat = nullptr;
  CharacterState threatMove = CharacterState::none;
  game::EnemyC* unbalanced = nullptr;
  float nearestDistance = std::numeric_limits<float>::infinity();
  float bossDistance = std::numeric_limits<float>::infinity();
  float captainDistance = std::numeric_limits<float>::infinity();
  for (qf::Transform* child : gm.characterParent->transform().children()) {
    auto* enemy = child->gameObject()->GetComponent<game::EnemyC>();
    if (!enemy || enemy->isDead() || !child->gameObject()->activeInHierarchy()) continue;
    if (enemy->characterCamp != game::CharacterCamp::enemy) continue;
    const float d = GroundDistance(me, enemy->transform().position());
    const std::uint64_t id = child->gameObject()->InstanceId();
    const auto last = seen_.find(id);
    const bool changed = last == seen_.end() || last->second != enemy->characterState;
    seen_[id] = enemy->characterState;
    if (changed && Threatening(enemy->characterState) && d < kThreatReach && !threat) {
      threat = enemy;
      threatMove = enemy->characterState;
    }
    if (enemy->characterState == CharacterState::unBalance && d < kStrikeReach + 0.5f) unbalanced = enemy;
    if (d < nearestDistance) {
      nearestDistance = d;
      nearest = enemy;
    }
    if (enemy->characterKind == game::CharacterKind::boss && d < bossDistance) {
      bossDistance = d;
      nearestBoss = enemy;
    }
    if (enemy->characterKind == game::CharacterKind::character && d < captainDistance &&
        pursuit_[id] < kPursuitSeconds) {
      captainDistance = d;
      nearestCaptain = enemy;
    }
  }
  // A charge the player has held too long was begun after its key was let go (the release came
  // before the charge listened for it): a fresh tap of the key lets it fly.
  if (player->characterState == CharacterState::charge) {
    if (chargeSince_ < 0.0) chargeSince_ = now;
    if (now - chargeSince_ > kLongestCharge && !Busy(now)) {
      qf::log::Infof("autoplay: a charge held for {:.1f} s is let go", now - chargeSince_);
      chargeSince_ = now;
      Schedule(kAttackKey, now, kTap);
      return;
    }
  } else {
    chargeSince_ = -1.0;
  }
  if (!nearest) {
    StopSteering();
    return;
  }

  // A blow coming: block or dodge, as in the sparring ground.
  if (threat) {
    StopSteering();
    for (const Press& p : presses_)
      if (p.down) input_.InjectKey(qf::Input::KeyFromName(p.key), false);
    presses_.clear();
    if (Misses()) return;
    const double late = Reaction();
    if (threatMove == CharacterState::specialAttack) {
      Schedule(kDodgeKey, now + kDetectDodgeAt + late * 0.5, kTap);
    } else {
      switch (answer_++ % 3) {
        case 0:
          Schedule(kBlockKey, now + kPerfectBlockAt + late, 0.5);
          break;
        case 1:
          Schedule(kBlockKey, now + late, 1.3);
          break;
        default:
          Schedule(kDodgeKey, now + kDodgeAt + late, kTap);
          break;
      }
    }
    // The counter after the parry or the detect.
    Schedule(kAttackKey, now + 1.0 + late, kTap);
    Schedule(kAttackKey, now + 1.0 + late + kComboSpacing, kTap);
    return;
  }
  if (Busy(now)) return;

  // Medicine when low: the bag opens over the battle; the window's part is the navigator's.
  const bool hasMedicine =
      gm.characterDataCache && (gm.characterDataCache->bag.contains(3) || gm.characterDataCache->bag.contains(5));
  if (hasMedicine && player->HP < player->mixHP * kLowHealth && now - lastMedicine_ > 8.0) {
    lastMedicine_ = now;
    StopSteering();
    Schedule(kBagKey, now, kTap);
    return;
  }
  if (unbalanced) {
    StopSteering();
    Schedule(kAttackKey, now + Reaction(), kTap);
    return;
  }
  if (nearestDistance < kSkillReach && player->ZhenQi >= SkillCost(scene)) {
    Schedule(kSkillKey, now + Reaction(), kTap);
    return;
  }
  if (nearestDistance < kStrikeReach) {
    StopSteering();
    if (now - lastCombo_ > 1.4) {
      const double from = now + Reaction();
      for (int i = 0; i < 3; ++i) Schedule(kAttackKey, from + kComboSpacing * i, kTap);
      lastCombo_ = from;
    }
    return;
  }
  if (now - lastReport_ >= kReportSeconds) {
    lastReport_ = now;
    int alive = 0;
    for (const auto& [id, state] : seen_) alive += state != CharacterState::dead ? 1 : 0;
    qf::log::Infof(
        "autoplay: at ({:.0f}, {:.0f}) with {:.0f} hit points, {} enemies seen, the nearest {:.0f} m away, "
        "the nearest boss {:.0f} m away",
        me.x, me.z, player->HP, alive, nearestDistance, nearestBoss ? bossDistance : -1.0f);
  }
  // Whoever has come close first; else an in-level event's captain (his fall frees the captive and
  // earns the event's award), pursued for a while at most; else the boss, whose fall wins.
  game::EnemyC* target = nearest;
  if (nearestDistance > kEngaged && nearestCaptain) {
    target = nearestCaptain;
    double& pursued = pursuit_[nearestCaptain->gameObject()->InstanceId()];
    pursued += now - lastStep_;
    if (pursued >= kPursuitSeconds)
      qf::log::Infof("autoplay: leaves {} after {:.0f} s of pursuit", nearestCaptain->gameObject()->name, pursued);
  } else if (nearestDistance > kEngaged && nearestBoss) {
    target = nearestBoss;
  }
  Steer(engine, me, target->transform().position(), now);
}

}  // namespace app
