#pragma once
// The directional light: shines along its object's forward, casts shadows from a shadow map that
// covers shadowDistance around the main camera's view.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace qf {

class DirectionalLight : public Component {
 public:
  Vec3 color{1.0f, 0.96f, 0.88f};
  float intensity = 1.0f;
  bool shadows = true;
  float shadowStrength = 0.65f;  // 1 is black shadow, 0 none
  float shadowDistance = 30.0f;  // half the side of the square the shadow map covers
  float shadowBias = 0.002f;

  Vec3 direction() const;
  void Fields(FieldVisitor& v) override;
};

}  // namespace qf
