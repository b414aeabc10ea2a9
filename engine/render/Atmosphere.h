#pragma once
// The air of a place: ambient light, fog and the sky behind everything. While the component is
// enabled its values are the renderer's and the background of every camera; when it is disabled
// or destroyed the values it replaced come back, so a scene's defaults return with it.
// With several atmospheres enabled at once the last one enabled shows.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace qf {

class Atmosphere : public Component {
 public:
  Vec3 ambient{0.42f, 0.40f, 0.37f};
  Vec3 fogColor{0.937f, 0.902f, 0.824f};
  float fogStart = 25.0f;
  float fogEnd = 90.0f;
  Vec4 sky{0.937f, 0.902f, 0.824f, 1.0f};  // the cameras' background colour

  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;

 private:
  struct Replaced {
    Vec3 ambient{0.0f};
    bool fog = true;
    Vec3 fogColor{0.0f};
    float fogStart = 0.0f;
    float fogEnd = 0.0f;
    Vec4 sky{0.0f};
  };
  bool applied_ = false;
  Replaced replaced_;
};

}  // namespace qf
