#include "game/ui/SelectLevelBar.h"

#include "engine/core/Fields.h"

namespace game {

void SelectLevelBar::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("descText", descText);
  v("shopType", shopType);
  v("nameText", nameText);
  v("bgButton", bgButton);
  v("icon", icon);
  v("UniformityText", UniformityText);
}

}  // namespace game
