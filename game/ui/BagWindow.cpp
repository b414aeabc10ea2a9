#include "game/ui/BagWindow.h"

#include "engine/core/Fields.h"

namespace game {

void BagWindow::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("items", items);
  v("CloseBtn", CloseBtn);
  v("itemDetailObj", itemDetailObj);
  v("TakeBtn", TakeBtn);
}

}  // namespace game
