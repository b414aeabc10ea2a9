#pragma once
// The virtual joystick of the HUD: its base and knob come from the template; the touch state is
// kept here for the joystick's behaviour.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/OrbitCameraRig.h"
#include "engine/ui/RectTransform.h"

namespace game {

class Rocker : public qf::Component {
 public:
  // Set by the template.
  qf::Ref<qf::GameObject> rockAxis;
  qf::Ref<qf::RectTransform> rockerRTransform;
  float moveSpeed = 3.0f;

  // Filled at run time.
  bool isRocking = false;
  qf::Vec2 rockAxisPos{0.0f};
  float angle = 0.0f;
  qf::Vec2 rockerDir{0.0f};
  float rocHorizontal = 0.0f;
  float radius = 0.0f;
  int rockerID = -1;
  bool isRotate = false;
  int rotateTouchID = -1;
  qf::Vec2 lastRotateTouchPos{0.0f};
  qf::Vec2 rotateTouchDir{0.0f};
  qf::Ref<qf::GameObject> targetCamera;
  qf::Ref<qf::OrbitCameraRig> vcam;

  void Fields(qf::FieldVisitor& v) override;
};

}  // namespace game
