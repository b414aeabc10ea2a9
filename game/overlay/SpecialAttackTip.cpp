/*
 * Keeps a warning label above its target by recomputing the world point every frame and leaving
 * placement and hiding to FloatOverWorldPoint.
 */
#include "game/overlay/SpecialAttackTip.h"

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "game/overlay/FloatingWidget.h"

namespace game {

void SpecialAttackTip::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("rectTransform", rectTransform);
  v("targetHeight", targetHeight);
  v("Text", Text);
}

void SpecialAttackTip::Update() {
  // Without a target the tip stays as it is.
  if (!targetTransform) return;
  const qf::Vec3 world = targetTransform->transform().position() + qf::Vec3(0.0f, targetHeight, 0.0f);
  FloatOverWorldPoint(qf::RectOf(*gameObject()), world);
}

}  // namespace game
