#pragma once
// Orbits its object (the camera) around a followed target: yaw and pitch turn with the horizontal
// and vertical input axes (the HUD's drag, the mouse), the pivot follows the target smoothly and
// the camera looks at the look-at target (or the pivot). The renderer advances every rig after
// LateUpdate, so it sees where everything ended up this frame.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace qf {

class OrbitCameraRig : public Component {
 public:
  Ref<GameObject> followTarget;
  Ref<GameObject> lookAtTarget;
  Vec3 targetOffset{0.0f, 1.4f, 0.0f};  // added to both targets' positions

  float distance = 6.0f;
  float minDistance = 2.0f;
  float maxDistance = 14.0f;
  float yaw = 0.0f;  // degrees; 0 puts the camera behind the target looking along +z
  float pitch = 20.0f;
  float minPitch = -10.0f;
  float maxPitch = 75.0f;
  // Degrees turned per unit of axis input. The input's pointer axes give 0.1 per pixel, so a
  // drag of 100 pixels turns 30 degrees.
  float horizontalSpeed = 3.0f;
  float verticalSpeed = 2.0f;
  // How quickly the pivot catches up with the target, per second (0 snaps).
  float followSharpness = 10.0f;

  // Input for this frame, summed until the rig next advances and then cleared. Positive
  // horizontal turns the view to the right, positive vertical raises the camera.
  void AddInput(float horizontal, float vertical);
  void Zoom(float delta) { distance = glm::clamp(distance + delta, minDistance, maxDistance); }
  float horizontalAxis() const { return horizontalAxis_; }
  float verticalAxis() const { return verticalAxis_; }

  // Places the camera at once (no smoothing), e.g. after a teleport.
  void Snap();
  void Advance(float deltaTime);
  Vec3 pivot() const { return pivot_; }

  void Fields(FieldVisitor& v) override;

 private:
  Vec3 TargetPivot() const;
  void Place();
  float horizontalAxis_ = 0.0f;
  float verticalAxis_ = 0.0f;
  Vec3 pivot_{0.0f};
  bool placed_ = false;
};

}  // namespace qf
