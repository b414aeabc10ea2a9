#pragma once
// Runs the tweens in the late-update phase of each frame, drops those whose target is gone, and
// kills by id or target.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"

namespace qf {

class TweenSystem : public EngineSystem {
 public:
  explicit TweenSystem(Engine& engine);
  ~TweenSystem() override;

  void Add(std::shared_ptr<Tween> tween);
  void OnLateUpdate(float deltaTime) override;

  // Kills every running tween with this id (or on this target); returns how many. Tweens inside
  // a sequence go with their sequence.
  int Kill(std::string_view id, bool complete = false);
  int KillTarget(const Object* target, bool complete = false);
  void KillAll();
  // Whether a tween with this id (or target) is active and playing.
  bool IsTweening(std::string_view id) const;
  bool IsTweening(const Object* target) const;
  size_t ActiveCount() const;

 private:
  Engine& engine_;
  std::vector<std::shared_ptr<Tween>> tweens_;
};

}  // namespace qf
