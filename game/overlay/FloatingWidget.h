#pragma once
// Screen widgets that float over a point of the world (enemy lifebars, special-attack tips): each
// frame the widget's pivot goes to the main camera's projection of the point. A point behind the
// camera would be mirrored onto the screen, so there the widget is hidden instead.

#include "engine/core/Math.h"

namespace qf {
class RectTransform;
}

namespace game {

// Places the widget over `world` as the main camera sees it and returns whether it shows. While
// the point's depth in front of the camera is zero or less the widget is hidden (a CanvasGroup
// on it at alpha 0 that takes no touches) and keeps its last position; once the point is in front
// again it shows. Without a main camera nothing changes and the widget shows as it is.
bool FloatOverWorldPoint(qf::RectTransform& widget, const qf::Vec3& world);

}  // namespace game
