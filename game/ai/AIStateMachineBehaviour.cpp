#include "game/ai/AIStateMachineBehaviour.h"

#include <string>
#include <unordered_map>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/combat/EnemyC.h"

namespace game {
namespace {

// The enemy's current behaviour. Kept here because the behaviours are owned by the enemy's
// animator: a behaviour that goes away removes itself, so no entry outlives its behaviour.
std::unordered_map<const EnemyC*, AIStateMachineBehaviour*>& CurrentBehaviours() {
  static std::unordered_map<const EnemyC*, AIStateMachineBehaviour*> map;
  return map;
}

}  // namespace

CharacterState CharacterStateFromJson(const nlohmann::json& value) {
  std::optional<CharacterState> state;
  if (value.is_number_integer()) state = CharacterStateFromNumber(value.get<long long>());
  if (value.is_string()) state = CharacterStateFromName(value.get<std::string>());
  return state.value_or(CharacterState::none);
}

AIStateMachineBehaviour::~AIStateMachineBehaviour() {
  auto& map = CurrentBehaviours();
  for (auto it = map.begin(); it != map.end();) it = it->second == this ? map.erase(it) : std::next(it);
}

void AIStateMachineBehaviour::Configure(const nlohmann::json& fields) {
  if (fields.is_object() && fields.contains("characterState"))
    characterState = CharacterStateFromJson(fields["characterState"]);
}

void AIStateMachineBehaviour::InitCharacterState() {
  if (characterState == CharacterState::none) characterState = ClassState();
}

void AIStateMachineBehaviour::OnStateMachineEnter(qf::Animator& animator, int /*stateMachinePathHash*/) {
  InitCharacterState();
  if (!enemyC) enemyC = animator.gameObject()->GetComponent<EnemyC>();
  EnemyC* enemy = enemyC.get();
  if (!enemy) return;  // not an enemy's animator: nothing to write into
  if (AIStateMachineBehaviour* previous = CurrentEnemyBehaviour(*enemy)) previous->OnCutState(characterState);
  enemy->characterState = characterState;
  CurrentBehaviours()[enemy] = this;
}

AIStateMachineBehaviour* CurrentEnemyBehaviour(const EnemyC& enemy) {
  const auto& map = CurrentBehaviours();
  const auto it = map.find(&enemy);
  return it == map.end() ? nullptr : it->second;
}

}  // namespace game
