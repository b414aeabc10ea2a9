#pragma once
// Places the active children of its node in a grid of equal cells: cells fill from a start corner
// along the start axis, wrap by the space available (or a fixed column or row count), and the
// grid as a whole is aligned in the padded rectangle by childAlignment.

#include "engine/core/Component.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/UiRect.h"

namespace qf {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

struct RectOffset {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
};

class GridLayoutGroup : public Component {
 public:
  RectOffset padding;
  Vec2 cellSize{100.0f};
  Vec2 spacing{0.0f};
  GridCorner startCorner = GridCorner::UpperLeft;
  GridAxis startAxis = GridAxis::Horizontal;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  // Positions the children for the node's rectangle (the UI system calls this before drawing).
  void Arrange(const UiRect& rect);
  void Fields(FieldVisitor& v) override;
};

}  // namespace qf
