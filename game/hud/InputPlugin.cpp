#include "game/hud/InputPlugin.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"

namespace game {

InputPlugin& InputPlugin::Instance() {
  static InputPlugin instance;
  return instance;
}

void InputPlugin::Update(const qf::Input& input) {
  if (input.touchCount() == 0) {
    _isPressing = false;
    currentTouchID_ = -1;
    return;
  }
  if (currentTouchID_ < 0) return;
  const qf::Touch* touch = input.FindTouch(currentTouchID_);
  if (!touch) {
    // The finger left between frames; the joystick releases it, the old values stay meanwhile.
    qf::log::Info("InputPhone报错id: " + std::to_string(currentTouchID_));
    return;
  }
  _isPressing = true;
  _pointPosition = touch->position;
  _pressDown = touch->phase == qf::TouchPhase::Began;
  _pressUp = touch->phase == qf::TouchPhase::Ended;
}

void InputPlugin::ExitGame() {
  // Only a running platform can quit; headless runs have none.
  if (qf::Platform* platform = qf::Engine::Current().FindService<qf::Platform>()) platform->RequestQuit();
}

void InputPlugin::Reset() {
  *this = InputPlugin();
}

}  // namespace game
