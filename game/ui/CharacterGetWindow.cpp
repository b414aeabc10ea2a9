/*
 * Fills the label from the values stored by Init, which must therefore run before Start, and
 * schedules the window's removal.
 */
#include "game/ui/CharacterGetWindow.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

void CharacterGetWindow::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
}

void CharacterGetWindow::Start() {
  if (transform().childCount() > 0) {
    qf::GameObject* label = transform().GetChild(0)->gameObject();
    if (auto* text = label->GetComponent<qf::Text>()) {
      text->SetText(content);
      text->color = color;
    }
    // Without a main camera the label stays where the template put it.
    if (const qf::Camera* camera = qf::Camera::Main()) {
      const qf::Vec3 screen = camera->WorldToScreenPoint(pos);
      qf::RectOf(*label).SetScreenPosition(qf::Vec2(screen.x, screen.y));
    }
  }
  // Outside the child check, so a window without a label goes too.
  gameObject()->scene().Destroy(gameObject(), 3.0f);
}

}  // namespace game
