#pragma once
// Lets keys and gamepad buttons operate a UI control as a finger would: while a bound key is held
// the control is pressed (pointer down), and letting go releases it and clicks it. Keys are SDL
// key names ("Space", "J"), pad buttons SDL controller names ("a", "x", "rightshoulder").

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace qf {

class UiKeyBinding : public Component {
 public:
  std::vector<std::string> keys;
  std::vector<std::string> padButtons;

  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;

  // The pointer id this binding presses with (distinct from fingers).
  int pointerId() const { return pointerId_; }

 private:
  friend class UiSystem;
  bool held_ = false;
  int pointerId_ = -2;
};

// Lets the arrow keys, WASD or a gamepad stick drive an on-screen joystick as a finger would: while
// the axes are pushed, a virtual finger is down on the node, displaced from its centre towards the
// push by up to half the node's size; letting go lifts it. The joystick code sees an ordinary touch.
class UiStickBinding : public Component {
 public:
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  int fingerId = 10;  // above the fingers of a real hand
  float deadZone = 0.1f;

  bool isDown() const { return down_; }

  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;

 private:
  friend class UiSystem;
  bool down_ = false;
  Vec2 last_{0.0f};
};

}  // namespace qf
