#pragma once
// Advances every enabled animator once per frame in the animation phase.

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace qf {

class Animator;

class AnimatorSystem : public EngineSystem {
 public:
  explicit AnimatorSystem(Engine& engine);
  ~AnimatorSystem() override;

  void Add(Animator* animator);
  void Remove(Animator* animator);
  void OnAnimate(float deltaTime) override;
  size_t count() const { return animators_.size(); }

 private:
  Engine& engine_;
  std::vector<Ref<Animator>> animators_;
};

}  // namespace qf
