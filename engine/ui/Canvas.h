#pragma once
// A screen-space overlay: the root of a UI tree drawn over the 3D view. Its rectangle is the
// screen, measured in reference units: the scaler maps a referenceResolution-sized design (1920 x
// 1080) onto the actual screen, matching width, height or a blend (matchWidthOrHeight 0..1, blended
// logarithmically so that a screen twice as wide and half as tall keeps scale 1 at 0.5).
// Children draw in sibling order, later ones on top; canvases draw in sortingOrder.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace qf {

class Canvas : public Component {
 public:
  int sortingOrder = 0;
  Vec2 referenceResolution{1920.0f, 1080.0f};
  float matchWidthOrHeight = 0.5f;

  // Pixels per reference unit for a screen size.
  float ScaleFor(Vec2 screen) const;
  float scaleFactor() const { return scaleFactor_; }
  // Lays the canvas over a screen of this size (the UI system does this every frame).
  void FitScreen(Vec2 screen);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;

 private:
  float scaleFactor_ = 1.0f;
};

}  // namespace qf
