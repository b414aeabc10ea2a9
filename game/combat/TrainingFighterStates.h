#pragma once
// The training controllers' state logic: entering a state writes the fighter's characterState
// (the number given as the field "characterState"), and entering the death state lays the fighter
// down (Character::Dead), as the fighters' own state behaviours do.

#include <nlohmann/json.hpp>

#include "engine/anim/StateMachineBehaviour.h"
#include "game/combat/CharacterState.h"

namespace game {

class TrainingStateBehaviour : public qf::StateMachineBehaviour {
 public:
  static constexpr const char* kClassName = "TrainingState";

  CharacterState state = CharacterState::idle;

  void Configure(const nlohmann::json& fields) override;
  void OnStateEnter(qf::Animator& animator, const qf::AnimatorStateInfo& info, int layer) override;
};

}  // namespace game
