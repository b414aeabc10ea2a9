#pragma once
// The built-in player of the sparring ground. It watches the enemy and answers each of its moves
// by pressing the battle HUD's controls through the input layer — the keys bound to them, exactly
// as a player at the keyboard would:
//  - an ordinary attack: in turn a block pressed just before the blow (a perfect block), a block
//    held from the start (it only withstands), and a dodge;
//  - a "刺" special attack: a dodge into it, which sees it through;
//  - after a parry or a detect, and whenever the enemy stands close and idle: a three-step combo;
//  - an unbalanced enemy in reach: an attack, which executes it.
// Each exchange — from one enemy move to the next — is written to the log as one line: the
// enemy's move, the player's answer, what came of it and the enemy's hit points.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/combat/CharacterState.h"

namespace game {
class EnemyC;
}

namespace app {

class SparringDemo : public qf::Component {
 public:
  // The answers to an ordinary attack, used in turn.
  enum class Answer { PerfectBlock, HeldBlock, Dodge };

  int exchanges = 0;  // exchanges written to the log

  void Update() override;

 private:
  struct Press {
    std::string key;
    float at = 0.0f;     // game time of the press
    float until = 0.0f;  // game time of the release
    bool down = false;
  };
  void Schedule(const std::string& key, float at, float hold);
  void RunPresses(float now);
  void ReleaseAll();
  void Combo(float from, int steps);
  void OnEnemyState(game::EnemyC& enemy, game::CharacterState state, float now);
  void Note(const std::string& what);
  void Close(game::EnemyC* enemy, float now);
  bool Busy(float now) const;

  qf::Ref<game::EnemyC> enemy_;
  game::CharacterState enemyState_ = game::CharacterState::none;
  game::CharacterState playerState_ = game::CharacterState::none;
  std::vector<Press> presses_;
  int answer_ = 0;
  float lastCombo_ = -10.0f;

  // The exchange being watched.
  bool open_ = false;
  float openedAt_ = 0.0f;
  std::string move_;
  std::vector<std::string> notes_;
  float enemyHpBefore_ = 0.0f;
  float playerHpBefore_ = 0.0f;
};

}  // namespace app
