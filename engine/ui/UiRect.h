#pragma once
// Axis-aligned rectangles and the placement of a UI node's local space on the screen.

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace qf {

struct UiRect {
  Vec2 min{0.0f};
  Vec2 max{0.0f};

  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  UiRect Intersect(const UiRect& o) const {
    UiRect r{glm::max(min, o.min), glm::min(max, o.max)};
    r.max = glm::max(r.max, r.min);
    return r;
  }
  bool operator==(const UiRect& o) const { return min == o.min && max == o.max; }
};

// Maps a node's local coordinates (origin at its pivot) to screen pixels: scaled, then turned by
// angle (radians, counter-clockwise) about the pivot, then moved to origin.
struct UiPlacement {
  Vec2 origin{0.0f};
  Vec2 scale{1.0f};
  float angle = 0.0f;

  static Vec2 Rotate(Vec2 v, float a) {
    if (a == 0.0f) return v;
    const float c = std::cos(a), s = std::sin(a);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
  }
  Vec2 Apply(Vec2 local) const { return origin + Rotate(scale * local, angle); }
  Vec2 Inverse(Vec2 screen) const { return Rotate(screen - origin, -angle) / scale; }
  // The rectangle before turning (what a quad with this placement's angle about origin shows).
  UiRect Unrotated(const UiRect& local) const {
    const Vec2 a = origin + scale * local.min, b = origin + scale * local.max;
    return {glm::min(a, b), glm::max(a, b)};
  }
  // The screen-aligned bounds of a local rectangle.
  UiRect Apply(const UiRect& local) const {
    if (angle == 0.0f) return Unrotated(local);
    const Vec2 corners[4] = {Apply(local.min), Apply(local.max), Apply(Vec2(local.min.x, local.max.y)),
                             Apply(Vec2(local.max.x, local.min.y))};
    UiRect r{corners[0], corners[0]};
    for (const Vec2& c : corners) {
      r.min = glm::min(r.min, c);
      r.max = glm::max(r.max, c);
    }
    return r;
  }
  // Whether a screen point falls inside a local rectangle.
  bool Contains(const UiRect& local, Vec2 screen) const { return local.Contains(Inverse(screen)); }
  // The placement of a child whose pivot sits at localPivot (in this space), with its own scale and turn.
  UiPlacement Child(Vec2 localPivot, Vec2 childScale, float childAngle = 0.0f) const {
    return {Apply(localPivot), scale * childScale, angle + childAngle};
  }
};

}  // namespace qf
