/*
 * Shows a message and destroys its own object on either button. The opener must set text before
 * Start, which copies it to the label once.
 */
#include "game/ui/MessageWindow.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace game {

void MessageWindow::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("Text", Text);
  v("EnterBtn", EnterBtn);
  v("CloseBtn", CloseBtn);
  v("text", text);
}

void MessageWindow::Start() {
  if (Text) Text->SetText(text);
  for (qf::Button* button : {EnterBtn.get(), CloseBtn.get()}) {
    if (button) button->onClick.AddListener([this] { gameObject()->scene().Destroy(gameObject()); });
  }
}

}  // namespace game
