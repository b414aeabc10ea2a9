#pragma once
// The types of behaviour-tree variables the game's tasks use. A task field of one of these types is
// bound by name to a tree variable of exactly that type (a field of SharedCharacter does not bind to
// a variable of SharedEnemyC), or holds a constant given in the tree. The names are the type names a
// tree file declares: "SharedCharacter", "SharedEnemyC", "SharedEnemyO", "SharedCharacterState" and
// "SharedCallBack" are the game's; "SharedDouble", "SharedDoubleArr", "SharedGameObject" and the
// other plain ones come with the runtime.

#include <string>
#include <vector>

#include "engine/bt/SharedVariable.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/combat/CharacterState.h"
#include "game/core/CallBack.h"

namespace qf {
class GameObject;
}

namespace game {

class Character;
class EnemyC;
class EnemyO;

using SharedCharacter = qf::Shared<qf::Ref<Character>>;
using SharedEnemyC = qf::Shared<qf::Ref<EnemyC>>;
using SharedEnemyO = qf::Shared<qf::Ref<EnemyO>>;
// A state written as its name ("walkAround") or its number.
using SharedCharacterState = qf::Shared<CharacterState>;
using SharedDouble = qf::Shared<double>;
using SharedDoubleArr = qf::Shared<std::vector<double>>;
// A parameterless callback the game hands to a tree; a callback whose receiver is gone counts as
// none.
using SharedCallBack = qf::Shared<CallBack<>>;

using SharedBool = qf::Shared<bool>;
using SharedInt = qf::Shared<int>;
using SharedFloat = qf::Shared<float>;
using SharedString = qf::Shared<std::string>;
using SharedVector3 = qf::Shared<qf::Vec3>;
// An object, a transform or an entity of the tree files: a scene object.
using SharedGameObject = qf::Shared<qf::Ref<qf::GameObject>>;

// Registers the game's variable types with the runtime. Call once at start-up, before a tree is
// loaded (RegisterBehaviorTreeTasks does).
void RegisterSharedVariableTypes();

// A callback that can be run: set, and its receiver (if it has one) still exists.
bool CanRun(const CallBack<>& callback);

}  // namespace game
