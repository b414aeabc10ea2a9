#pragma once
// The virtual joystick of the HUD: its base and knob come from the template; the touch state is
// kept here for the joystick's behaviour.

#include <functional>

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
  qf::Vec2 rockAxisPos{0.0f};  // the base's centre on the screen, in pixels
  float angle = 0.0f;
  qf::Vec2 rockerDir{0.0f};  // finger minus base centre, in the base's canvas units

  float rocHorizontal = 0.0f;
  float radius = 0.0f;  // half the base's width, in canvas units
  int rockerID = -1;
  bool isRotate = false;
  int rotateTouchID = -1;
  qf::Vec2 lastRotateTouchPos{0.0f};
  qf::Vec2 rotateTouchDir{0.0f};
  qf::Ref<qf::GameObject> targetCamera;
  qf::Ref<qf::OrbitCameraRig> vcam;

  // The scene node that carries the orbit camera rig.
  static constexpr const char* kCameraRigNodeName = "Main Camera";

  void Start() override;
  // Picks up and lets go of the joystick's finger, then lets InputPlugin follow it.
  void Update() override;

  // Every physics step, by the player with its movement action: aims the joystick at the finger,
  // moves the knob, runs the action, then turns the camera by the drag area's finger.
  void RockerMove(const std::function<void()>& action = {});
  // The camera-drag area pressed (true) or released (false).
  void OnPonitDown(bool isPointDown);

  void Fields(qf::FieldVisitor& v) override;

 private:
  void Setup();
  qf::RectTransform* BaseRect() const;
  void TrackTouch();
  void RotateCamera();
};

}  // namespace game
