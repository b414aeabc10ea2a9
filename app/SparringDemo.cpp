/*
 * Plays the sparring bout by polling: each frame compares the states of the enemy and the player
 * with those last seen, and a change is what triggers an answer or a note. Answers are queued as
 * timed presses, which a later frame turns into key-down and key-up events. All of it runs on game
 * time. Notes gather in the open exchange, which begins with an enemy attack and is logged when
 * the next attack starts or the enemy is found dead.
 */
#include "app/SparringDemo.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/SparringRing.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/combat/EnemyC.h"
#include "game/combat/PlayerO.h"
#include "game/core/GM.h"

namespace app {

namespace {

using game::CharacterState;

// The keys the battle HUD binds: 斩 (attack), 挡 (block), 闪 (dodge).
constexpr const char* kAttackKey = "K";
constexpr const char* kBlockKey = "L";
constexpr const char* kDodgeKey = "Space";

// Seconds from the start of the enemy's attack to the press of each answer: its blow lands about
// 0.6 s in, and the perfect-block window is the first 0.3 s of the block.
constexpr float kPerfectBlockAt = 0.4f;
constexpr float kDodgeAt = 0.42f;
constexpr float kDetectDodgeAt = 0.55f;
// A combo's taps, and how close the enemy must be for the player to open one.
constexpr float kComboSpacing = 0.36f;
constexpr float kTap = 0.05f;
constexpr float kComboReach = 2.2f;
constexpr float kComboPause = 5.0f;

float GroundDistance(const qf::Transform& a, const qf::Transform& b) {
  const qf::Vec3 d = a.position() - b.position();
  return std::sqrt(d.x * d.x + d.z * d.z);
}

const char* MoveName(CharacterState state) {
  switch (state) {
    case CharacterState::attack:
      return "劈砍";
    case CharacterState::specialAttack:
      return "刺击";
    default:
      return "出手";
  }
}

}  // namespace

void SparringDemo::Schedule(const std::string& key, float at, float hold) {
  presses_.push_back(Press{key, at, at + hold, false});
}

// A press counts until its release time, whether or not it has gone down yet, so a pending counter
// also holds back the idle combo.
bool SparringDemo::Busy(float now) const {
  return std::any_of(presses_.begin(), presses_.end(), [now](const Press& p) { return p.until >= now; });
}

// Down and up of one press are never sent in the same call, so a tap shorter than a frame is still
// held for one: due from 10.00 to 10.05 with a frame at 10.20, it goes down there and up at the
// next frame. The -1 marks it for the erase at the end.
void SparringDemo::RunPresses(float now) {
  qf::Input& input = qf::Input::Current();
  for (Press& p : presses_) {
    if (!p.down && p.at <= now) {
      p.down = true;
      input.InjectKey(qf::Input::KeyFromName(p.key), true);
    } else if (p.down && p.until <= now) {
      input.InjectKey(qf::Input::KeyFromName(p.key), false);
      p.until = -1.0f;  // released
    }
  }
  std::erase_if(presses_, [](const Press& p) { return p.down && p.until < 0.0f; });
}

// Two steps from 10.0 tap at 10.0 and 10.36. The start may lie ahead of now, and the pause before
// an idle combo then counts from that later time.
void SparringDemo::Combo(float from, int steps) {
  for (int i = 0; i < steps; ++i) Schedule(kAttackKey, from + kComboSpacing * static_cast<float>(i), kTap);
  lastCombo_ = from;
}

void SparringDemo::Note(const std::string& what) {
  if (open_ && std::find(notes_.begin(), notes_.end(), what) == notes_.end()) notes_.push_back(what);
}

// Does nothing without an open exchange, so repeated calls for the same fallen enemy log one line.
// The player's loss is written only when it rounds to at least 1.
void SparringDemo::Close(game::EnemyC* enemy, float now) {
  if (!open_) return;
  open_ = false;
  ++exchanges;
  std::string line = fmt::format("切磋 {:.1f}s：敌人{}", openedAt_, move_);
  for (const std::string& n : notes_) line += "，" + n;
  game::GM* gm = game::GM::Existing();
  if (gm && gm->playerO) {
    const int lost = static_cast<int>(std::lround(playerHpBefore_ - gm->playerO->HP));
    if (lost > 0) line += "，玩家生命-" + std::to_string(lost);
  }
  const float hp = enemy ? enemy->HP : 0.0f;
  line += "，敌人生命" + std::to_string(static_cast<int>(std::lround(enemyHpBefore_))) + "→" +
          std::to_string(static_cast<int>(std::lround(hp)));
  qf::log::Info(line);
  (void)now;
}

// Keys already down get their release before the list is cleared; without its entry, a press would
// have nothing left to end it.
void SparringDemo::ReleaseAll() {
  qf::Input& input = qf::Input::Current();
  for (const Press& p : presses_)
    if (p.down) input.InjectKey(qf::Input::KeyFromName(p.key), false);
  presses_.clear();
}

void SparringDemo::OnEnemyState(game::EnemyC& enemy, CharacterState state, float now) {
  game::PlayerO* player = game::GM::Instance()->playerO.get();
  switch (state) {
    case CharacterState::attack:
    case CharacterState::specialAttack: {
      Close(&enemy, now);
      open_ = true;
      openedAt_ = now;
      move_ = MoveName(state);
      notes_.clear();
      enemyHpBefore_ = enemy.HP;
      playerHpBefore_ = player ? player->HP : 0.0f;
      // Presses left from the last answer or a combo would otherwise mix with the new answer.
      ReleaseAll();
      if (state == CharacterState::specialAttack) {
        Schedule(kDodgeKey, now + kDetectDodgeAt, kTap);
        Note("闪身迎上");
        break;
      }
      // Runs 0, 1, 2, 0 and so on; a special attack leaves the turn where it was.
      const auto answer = static_cast<Answer>(answer_++ % 3);
      if (answer == Answer::PerfectBlock) {
        // With the blow at 0.6 s this block is 0.2 s old, inside the 0.3 s perfect window; the
        // held block below is 0.6 s old by then and past it.
        Schedule(kBlockKey, now + kPerfectBlockAt, 0.5f);
        Note("临击格挡");
      } else if (answer == Answer::HeldBlock) {
        Schedule(kBlockKey, now, 1.3f);
        Note("早早举剑格挡");
      } else {
        Schedule(kDodgeKey, now + kDodgeAt, kTap);
        Note("闪避");
      }
      break;
    }
    case CharacterState::flick:
      Note("敌人被震退");
      Combo(now + 0.15f, 1);  // the counter of a perfect block
      break;
    case CharacterState::beDetect:
      Note("敌人被识破");
      Combo(now + 0.9f, 2);
      break;
    case CharacterState::block:
      Note("敌人举剑格挡");
      Combo(now + 0.2f, 1);
      break;
    case CharacterState::unBalance:
      Note("敌人失衡");
      Schedule(kAttackKey, now + 0.3f, kTap);
      break;
    case CharacterState::executed:
      Note("处决");
      break;
    case CharacterState::dead:
      Note("敌人倒下");
      break;
    default:
      break;
  }
}

void SparringDemo::Update() {
  const float now = qf::Time::time();
  RunPresses(now);
  game::GM* gm = game::GM::Existing();
  game::PlayerO* player = gm ? gm->playerO.get() : nullptr;
  if (!player) return;

  game::EnemyC* enemy = enemy_.get();
  if (!enemy || enemy->isDead()) {
    if (enemy_ && enemy->isDead()) Close(enemy, now);
    enemy_ = nullptr;
    if (SparringRing* ring = gameObject()->scene().FindObjectOfType<SparringRing>()) enemy_ = ring->enemy;
    enemy = enemy_.get();
    // Forgets the last enemy's state, so that a new enemy entering in that same state is still
    // noticed.
    enemyState_ = CharacterState::none;
    if (!enemy) return;
  }

  // The enemy goes first, so that a player state changing in the same frame is noted in the
  // exchange just opened.
  if (enemy->characterState != enemyState_) {
    enemyState_ = enemy->characterState;
    OnEnemyState(*enemy, enemyState_, now);
  }
  if (player->characterState != playerState_) {
    playerState_ = player->characterState;
    switch (playerState_) {
      case CharacterState::perfectBlock:
        Note("完美格挡");
        break;
      case CharacterState::detect:
        Note("识破反击");
        break;
      case CharacterState::hurt:
        Note("中招");
        break;
      case CharacterState::invincible:
        Note("上前处决");
        break;
      default:
        break;
    }
  }

  // Close and idle: open a combo now and then.
  const bool calm = enemyState_ == CharacterState::idle || enemyState_ == CharacterState::run;
  if (calm && !Busy(now) && now - lastCombo_ > kComboPause &&
      GroundDistance(player->transform(), enemy->transform()) < kComboReach)
    Combo(now, 2);
}

}  // namespace app
