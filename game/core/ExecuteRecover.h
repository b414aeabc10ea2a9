#pragma once
// What the skill "处决敌人回血" (executions restore health) needs of the player: to start restoring
// health whenever it executes an enemy. The player of a level provides it (Providers.h) for as
// long as it lives; when no player exists the skill is only marked unlocked (a new player invokes
// the actions of the unlocked passive skills when it is created).

namespace game {

class ExecuteRecover {
 public:
  static constexpr const char* kProvidedBy = "the player of the level";
  virtual ~ExecuteRecover() = default;
  virtual void AddListenerOnExecuteRecover() = 0;
};

}  // namespace game
