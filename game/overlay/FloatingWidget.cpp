/*
 * Projects a world point to the screen, moves the widget there and switches its visibility by the
 * sign of the depth.
 */
#include "game/overlay/FloatingWidget.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {

void Show(qf::GameObject& widget, bool shown) {
  auto* group = widget.GetComponent<qf::CanvasGroup>();
  if (!group) {
    // A widget without a CanvasGroup has not been hidden here, so the group is added only on the
    // first hide.
    if (shown) return;  // nothing to undo
    group = widget.AddComponent<qf::CanvasGroup>();
  }
  group->alpha = shown ? 1.0f : 0.0f;
  group->blocksRaycasts = shown;
}

}  // namespace

bool FloatOverWorldPoint(qf::RectTransform& widget, const qf::Vec3& world) {
  qf::Camera* camera = qf::Camera::Main();
  if (!camera) return true;  // nothing to project through
  const qf::Vec3 screen = camera->WorldToScreenPoint(world);
  const bool inFront = screen.z > 0.0f;
  if (inFront) widget.SetScreenPosition(qf::Vec2(screen.x, screen.y));
  Show(*widget.gameObject(), inFront);
  return inFront;
}

}  // namespace game
