/*
 * Start caches the rect and schedules the destruction; Update does the rising.
 */
#include "game/overlay/HurtValueText.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace game {

void HurtValueText::Start() {
  rectTransform = &qf::RectOf(*gameObject());
  gameObject()->scene().Destroy(gameObject(), kLifetime);
}

void HurtValueText::Update() {
  if (!rectTransform) return;
  // The step is per frame, not per second: at 60 frames a second, 2 s lift the number about 12
  // units.
  rectTransform->SetAnchoredPosition(rectTransform->anchoredPosition() + qf::Vec2(0.0f, kRisePerFrame));
}

void HurtValueText::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
}

}  // namespace game
