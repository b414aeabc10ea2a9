#include "game/overlay/SpecialAttackTip.h"

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace game {

void SpecialAttackTip::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("rectTransform", rectTransform);
  v("targetHeight", targetHeight);
  v("Text", Text);
}

void SpecialAttackTip::Update() {
  if (!targetTransform) return;
  qf::Camera* camera = qf::Camera::Main();
  if (!camera) return;  // nothing to project through
  const qf::Vec3 world = targetTransform->transform().position() + qf::Vec3(0.0f, targetHeight, 0.0f);
  const qf::Vec3 screen = camera->WorldToScreenPoint(world);
  qf::RectOf(*gameObject()).SetScreenPosition(qf::Vec2(screen.x, screen.y));
}

}  // namespace game
