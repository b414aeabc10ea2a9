#pragma once
// Something a UI node draws (image, text). It owns a colour (alpha for fades); selectables tint it
// for their states. A graphic with raycastTarget receives pointer and touch events: the topmost
// one under a finger is what the finger hits.

#include "engine/core/Component.h"
#include "engine/draw2d/UiDrawList.h"
#include "engine/ui/UiRect.h"

namespace qf {

class RectTransform;
class UiSystem;

// Where a graphic draws this frame.
struct UiDrawContext {
  UiDrawList* list = nullptr;
  UiRect screenRect;        // the node's rectangle in screen pixels, before turning
  float angle = 0.0f;       // the node's turn about pivot (radians, counter-clockwise)
  Vec2 pivot{0.0f};         // the node's pivot on the screen
  float pixelScale = 1.0f;  // screen pixels per local unit (canvas scale times node scales)
  float alpha = 1.0f;       // product of the enclosing canvas groups
  bool clip = false;
  UiRect clipRect;
  UiSystem* ui = nullptr;
};

class Graphic : public Component {
 public:
  Vec4 color{1.0f};
  bool raycastTarget = true;

  // The colour drawn: colour times the selectable tint (and canvas-group alpha at draw time).
  Vec4 drawColor() const { return color * tint_; }
  void SetTint(Vec4 tint) { tint_ = tint; }
  const Vec4& tint() const { return tint_; }
  void SetAlpha(float a) { color.a = a; }

  RectTransform& rectTransform() const;

  virtual void Draw(UiDrawContext& ctx) = 0;

  void Awake() override;
  void Fields(FieldVisitor& v) override;

 protected:
  // Adds one quad, cut to the clip rectangle (quads wholly outside are dropped).
  static void AddQuad(UiDrawContext& ctx, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Vec4 color,
                      const UiTexture* texture);

 private:
  Vec4 tint_{1.0f};
};

}  // namespace qf
