#pragma once
// One finger on the screen during one frame. Positions are screen pixels, origin bottom left, y up.

#include "engine/core/Math.h"

namespace qf {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position{0.0f};
  Vec2 deltaPosition{0.0f};  // movement since the previous frame
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

const char* TouchPhaseName(TouchPhase phase);

}  // namespace qf
