#include "game/ui/MessageWindow.h"

#include "engine/core/Fields.h"

namespace game {

void MessageWindow::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("Text", Text);
  v("EnterBtn", EnterBtn);
  v("CloseBtn", CloseBtn);
  v("text", text);
}

}  // namespace game
