/*
 * Lays out the active children of a node as equal cells. Arrange first settles the column and row
 * counts, then the size of the block of occupied cells, then where that block starts, and finally
 * writes anchors, size and position to each child through its RectTransform. It works from the
 * public settings alone and remembers nothing between calls, so a changed setting or child list
 * takes effect at the next Arrange.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiJson.h"

namespace qf {

NLOHMANN_JSON_SERIALIZE_ENUM(GridCorner, {{GridCorner::UpperLeft, "UpperLeft"},
                                          {GridCorner::UpperRight, "UpperRight"},
                                          {GridCorner::LowerLeft, "LowerLeft"},
                                          {GridCorner::LowerRight, "LowerRight"}})
NLOHMANN_JSON_SERIALIZE_ENUM(GridAxis, {{GridAxis::Horizontal, "Horizontal"}, {GridAxis::Vertical, "Vertical"}})
NLOHMANN_JSON_SERIALIZE_ENUM(GridConstraint, {{GridConstraint::Flexible, "Flexible"},
                                              {GridConstraint::FixedColumnCount, "FixedColumnCount"},
                                              {GridConstraint::FixedRowCount, "FixedRowCount"}})

void GridLayoutGroup::Arrange(const UiRect& rect) {
  // Inactive children and those without a RectTransform take no cell, so the ones after them move
  // up.
  std::vector<RectTransform*> children;
  for (Transform* c : gameObject()->transform().children())
    if (c->gameObject()->activeSelf())
      if (auto* r = c->gameObject()->GetComponent<RectTransform>()) children.push_back(r);
  const int n = static_cast<int>(children.size());
  if (n == 0) return;

  const Vec2 inner(rect.width() - padding.left - padding.right, rect.height() - padding.top - padding.bottom);
  const Vec2 step = cellSize + spacing;
  // N cells need N * cell + (N - 1) * gap, so adding one gap to the space lets a plain division
  // count them: space 320, cell 100 and gap 10 give 330 / 110 = 3. The 0.001 keeps an exact fit
  // from losing a cell to float rounding. A pitch of zero or less yields 1, which avoids the
  // division.
  auto fit = [](float space, float cell, float gap) {
    return cell + gap <= 0.0f ? 1 : std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
  };
  int columns = 1, rows = 1;
  if (constraint == GridConstraint::FixedColumnCount) {
    columns = std::max(1, constraintCount);
    // Integer division rounded up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
    rows = (n + columns - 1) / columns;
  } else if (constraint == GridConstraint::FixedRowCount) {
    rows = std::max(1, constraintCount);
    columns = (n + rows - 1) / rows;
  } else if (startAxis == GridAxis::Horizontal) {
    columns = std::min(n, fit(inner.x, cellSize.x, spacing.x));
    rows = (n + columns - 1) / columns;
  } else {
    rows = std::min(n, fit(inner.y, cellSize.y, spacing.y));
    columns = (n + rows - 1) / rows;
  }
  // Cells along the start axis before wrapping.
  const int perLine = startAxis == GridAxis::Horizontal ? columns : rows;
  // Counts only occupied cells, since alignment and mirroring work on what is filled: 3 children
  // with a fixed count of 5 columns occupy 3.
  const int usedColumns = startAxis == GridAxis::Horizontal ? std::min(columns, n) : (n + perLine - 1) / perLine;
  const int usedRows = startAxis == GridAxis::Horizontal ? (n + perLine - 1) / perLine : std::min(rows, n);
  const Vec2 required(usedColumns * cellSize.x + (usedColumns - 1) * spacing.x,
                      usedRows * cellSize.y + (usedRows - 1) * spacing.y);
  // The enum value is read as row * 3 + column. Half of each index is the share of free space put
  // before the grid, so value 4 gives 1 and 1, which centres it both ways.
  const int alignColumn = static_cast<int>(childAlignment) % 3;
  const int alignRow = static_cast<int>(childAlignment) / 3;
  // Start of the grid measured from the rectangle's top-left corner (x right, y down).
  const float startX = padding.left + (inner.x - required.x) * 0.5f * static_cast<float>(alignColumn);
  const float startY = padding.top + (inner.y - required.y) * 0.5f * static_cast<float>(alignRow);
  const bool fromRight = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
  const bool fromBottom = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;

  for (int i = 0; i < n; ++i) {
    int column = startAxis == GridAxis::Horizontal ? i % perLine : i / perLine;
    int row = startAxis == GridAxis::Horizontal ? i / perLine : i % perLine;
    // Mirrors the index within the occupied cells, so the first child lands in the last column.
    if (fromRight) column = usedColumns - 1 - column;
    if (fromBottom) row = usedRows - 1 - row;
    RectTransform* child = children[static_cast<size_t>(i)];
    // Children hang from the top-left corner of the parent.
    if (child->anchorMin() != Vec2(0.0f, 1.0f) || child->anchorMax() != Vec2(0.0f, 1.0f))
      child->SetAnchors(Vec2(0.0f, 1.0f), Vec2(0.0f, 1.0f));
    if (child->sizeDelta() != cellSize) child->SetSizeDelta(cellSize);
    const Vec2 topLeft(startX + static_cast<float>(column) * step.x, startY + static_cast<float>(row) * step.y);
    // The y axis of the rect points up while rows count down, hence the minus sign and 1 -
    // pivot.y. With a 100 by 100 cell at top-left (110, 0) and a centred pivot, the position is
    // (160, -50).
    const Vec2 pos(topLeft.x + cellSize.x * child->pivot().x, -(topLeft.y + cellSize.y * (1.0f - child->pivot().y)));
    if (child->anchoredPosition() != pos) child->SetAnchoredPosition(pos);
  }
}

void GridLayoutGroup::Fields(FieldVisitor& v) {
  v.Value(
      "padding",
      [this] {
        return nlohmann::json::array({padding.left, padding.right, padding.top, padding.bottom});
      },
      [this](const nlohmann::json& j) {
        // The array form is left, right, top, bottom and throws if it has fewer than four entries;
        // in the object form a missing side becomes 0.
        if (j.is_array()) {
          padding = {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>(), j.at(3).get<float>()};
        } else {
          padding = {j.value("left", 0.0f), j.value("right", 0.0f), j.value("top", 0.0f), j.value("bottom", 0.0f)};
        }
      });
  v("cellSize", cellSize);
  v("spacing", spacing);
  v("startCorner", startCorner);
  v("startAxis", startAxis);
  v("childAlignment", childAlignment);
  v("constraint", constraint);
  v("constraintCount", constraintCount);
}

}  // namespace qf
