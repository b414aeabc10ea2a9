/*
 * Carries animator states over to the fighter: Configure reads the value a state stands for, and
 * OnStateEnter writes it to the Character found through the animator.
 */
#include "game/combat/TrainingFighterStates.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/combat/Character.h"

namespace game {

void TrainingStateBehaviour::Configure(const nlohmann::json& fields) {
  if (fields.contains("characterState")) state = static_cast<CharacterState>(fields.at("characterState").get<int>());
}

void TrainingStateBehaviour::OnStateEnter(qf::Animator& animator, const qf::AnimatorStateInfo& /*info*/,
                                          int /*layer*/) {
  Character* character = animator.GetComponent<Character>();
  if (!character) return;
  character->characterState = state;
  // The isDie test keeps Dead from running again on a character that is already down.
  if (state == CharacterState::dead && !character->isDie) character->Dead();
}

}  // namespace game
