#pragma once
// The rectangle of a UI node, relative to its parent's rectangle. Anchors (fractions of the parent's
// rectangle) give a reference region; anchoredPosition places the pivot relative to the anchor
// point, and sizeDelta is the size beyond the anchor region. Equivalently, offsetMin and offsetMax
// are the corners' distances from the anchor corners. The node's Transform local position is kept
// equal to its pivot position in the parent's space (so Transform::position() of a node under a
// screen canvas is its pivot in screen pixels); writing the Transform's position moves the rect.

#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace qf {

class RectTransform : public Component {
 public:
  const Vec2& anchorMin() const { return anchorMin_; }
  const Vec2& anchorMax() const { return anchorMax_; }
  const Vec2& pivot() const { return pivot_; }
  Vec2 anchoredPosition() const;
  const Vec2& sizeDelta() const { return sizeDelta_; }
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;

  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 v);
  void SetAnchoredPosition(Vec2 v);
  void SetSizeDelta(Vec2 v);
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);
  // Sets the size along the anchors: equal to sizeDelta when both anchors coincide.
  void SetSize(Vec2 size);

  // The rectangle in local coordinates (origin at the pivot), from the parent's current rectangle.
  UiRect rect() const;
  // The rectangle and pivot on the screen, in pixels.
  UiRect ScreenRect() const;
  Vec2 screenPosition() const;
  void SetScreenPosition(Vec2 screen);
  UiPlacement ScreenPlacement() const;

  // --- Layout (used by the UI system, which walks the tree top-down) ---
  // The local rectangle for a parent rectangle given in the parent's local coordinates.
  UiRect RectIn(const UiRect& parentRect) const;
  // Pivot position in the parent's local coordinates.
  Vec2 PivotIn(const UiRect& parentRect) const;
  // Takes over a Transform position written since the last layout, then writes the current one.
  void SyncWithTransform(const UiRect& parentRect);

  void Fields(FieldVisitor& v) override;

 private:
  UiRect ParentRect() const;
  Vec2 AnchorReference(const UiRect& parentRect) const;
  void Absorb(const UiRect& parentRect);
  void Write(const UiRect& parentRect);

  Vec2 anchorMin_{0.5f};
  Vec2 anchorMax_{0.5f};
  Vec2 pivot_{0.5f};
  Vec2 anchoredPosition_{0.0f};
  Vec2 sizeDelta_{100.0f};
  Vec3 written_{0.0f};  // the Transform local position as last written by the rect
};

// The RectTransform of an object, added if it has none.
RectTransform& RectOf(GameObject& object);

}  // namespace qf
