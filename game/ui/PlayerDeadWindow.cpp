#include "game/ui/PlayerDeadWindow.h"

#include "engine/core/Fields.h"

namespace game {

void PlayerDeadWindow::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("ResurgenceBtn", ResurgenceBtn);
  v("OverBtn", OverBtn);
  v("ResurgenceText", ResurgenceText);
}

}  // namespace game
