/*
 * Ties the type names used in tree files to C++ types, and tells whether a callback can still be
 * called.
 */
#include "game/ai/SharedVariables.h"

#include "game/combat/Character.h"
#include "game/combat/EnemyC.h"
#include "game/combat/EnemyO.h"

namespace game {

void RegisterSharedVariableTypes() {
  auto& types = qf::SharedVariableTypes::Instance();
  types.Register<qf::Ref<Character>>("SharedCharacter");
  types.Register<qf::Ref<EnemyC>>("SharedEnemyC");
  types.Register<qf::Ref<EnemyO>>("SharedEnemyO");
  types.Register<CharacterState>("SharedCharacterState");
  types.Register<CallBack<>>("SharedCallBack");
}

bool CanRun(const CallBack<>& callback) {
  // The test for a set callback comes first, so identity() is not asked of an empty one.
  return static_cast<bool>(callback) && !callback.identity().ReceiverGone();
}

}  // namespace game
