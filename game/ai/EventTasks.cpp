/*
 * Lets a tree act on the rest of the game by announcing a discovery or running a supplied
 * callback, and fails when there is nothing to act on.
 */
#include "game/ai/EventTasks.h"

#include "engine/bt/TaskFields.h"
#include "game/ai/DetectTasks.h"
#include "game/combat/Character.h"

namespace game::bt {

void BroadcastDiscoveredPlayer::Fields(qf::TaskFields& f) {
  f("MyCharacter", MyCharacter);
}

qf::TaskStatus BroadcastDiscoveredPlayer::OnUpdate() {
  Character* character = MyCharacter.Value().get();
  if (!character) return qf::TaskStatus::Failure;
  AnnounceDiscovery(*character);
  return qf::TaskStatus::Success;
}

void DelegateAction::Fields(qf::TaskFields& f) {
  f("action", action);
}

qf::TaskStatus DelegateAction::OnUpdate() {
  const CallBack<>& callback = action.Value();
  // Unlike TestAction, this fails without writing a log line.
  if (!CanRun(callback)) return qf::TaskStatus::Failure;
  callback.Invoke();
  return qf::TaskStatus::Success;
}

}  // namespace game::bt
