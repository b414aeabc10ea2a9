#pragma once
// `qingfeng --level LAND [--wins W] [--load]`: once the Launcher has opened the start window, the
// game begins and a level of the land starts as the level selection and the prepare window would
// start it (game::StartLevelDirectly), with no window before it. Starting from the open title keeps
// the error boundary's way back to it.

#include "engine/core/Component.h"
#include "game/level/LevelStartup.h"

namespace app {

class LevelLaunch : public qf::Component {
 public:
  game::DirectLevel level;

  // Starts the level in the first frame after the Launcher has started, once.
  void Update() override;

 private:
  bool started_ = false;
};

}  // namespace app
