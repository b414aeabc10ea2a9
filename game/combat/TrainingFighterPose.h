#pragma once
// Draws a training fighter: builds its bone figure in the given colours (with an ink trail on the
// blade when it holds a sword) and copies the animator's sampled pose into it every frame, so that
// the clips' swings are seen.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class TrainingFighterPose : public qf::Component {
 public:
  qf::Vec4 robe{0.93f, 0.91f, 0.86f, 1.0f};
  qf::Vec4 accent{0.72f, 0.196f, 0.165f, 1.0f};
  bool sword = true;

  // Builds the figure before the figure would build itself in its default colours.
  void Awake() override;
  void LateUpdate() override;
  void Fields(qf::FieldVisitor& v) override;
};

}  // namespace game
