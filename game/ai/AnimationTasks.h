#pragma once
// Driving the animation state machine of an object (targetEntity; the tree's own object when it is
// unset) and waiting for it: set a parameter until a state is nearly over (SetBoolWait, SetIntWait,
// SetTriggerWait), until a state is reached (WaitAnimationFinish), or wait out the "Hurt" state
// (Hurting). "Nearly over" is a normalised time above 0.8 in the current state of layer 0. Without
// an animation state machine the task warns and fails.

#include <string>

#include "engine/bt/Task.h"
#include "engine/core/Ref.h"
#include "game/ai/SharedVariables.h"

namespace qf {
class Animator;
}

namespace game::bt {

class AnimatorTask : public qf::Action {
 public:
  // Normalised time of the target state after which a parameter is taken back.
  static constexpr float kNearlyOver = 0.8f;

  SharedGameObject targetEntity;

 protected:
  // The animation state machine of the target object, looked up again only when that object
  // changes; null (with a warning) when it has none.
  qf::Animator* TargetAnimator();

 private:
  qf::Ref<qf::GameObject> lookedUpFor_;
  qf::Ref<qf::Animator> animator_;
  bool lookedUp_ = false;
};

// Each update the bool := boolValue; once the current state is targetAnimation and nearly over,
// the bool := false: Success. Else Running.
class SetBoolWait : public AnimatorTask {
 public:
  SharedString paramaterName;
  SharedBool boolValue;
  SharedString targetAnimation;

  void Fields(qf::TaskFields& f) override;
  qf::TaskStatus OnUpdate() override;
};

// The same with an integer, taken back to 0.
class SetIntWait : public AnimatorTask {
 public:
  SharedString paramaterName;
  SharedInt intValue;
  SharedString targetAnimation;

  void Fields(qf::TaskFields& f) override;
  qf::TaskStatus OnUpdate() override;
};

// Each update the current state is read, then the trigger is set (again); when the state read was
// targetAnimation and nearly over, the trigger is reset: Success. Else Running.
class SetTriggerWait : public AnimatorTask {
 public:
  SharedString paramaterName;
  SharedString targetAnimation;

  void Fields(qf::TaskFields& f) override;
  qf::TaskStatus OnUpdate() override;
};

// Each update the current state is read, then the integer := intValue; Success when the state read
// was targetAnimation, else Running.
class WaitAnimationFinish : public AnimatorTask {
 public:
  SharedString paramaterName;
  SharedInt intValue;
  SharedString targetAnimation;

  void Fields(qf::TaskFields& f) override;
  qf::TaskStatus OnUpdate() override;
};

// Each update animatorHash := the short-name hash of the current state of layer 0; Running while
// that state is "Hurt", then Success. The animation state machine is the target's when the task
// starts.
class Hurting : public AnimatorTask {
 public:
  static inline const std::string HurtState = "Hurt";

  SharedInt animatorHash;

  void Fields(qf::TaskFields& f) override;
  void OnStart() override;
  qf::TaskStatus OnUpdate() override;

 private:
  qf::Ref<qf::Animator> started_;
};

}  // namespace game::bt
