#include "game/ui/SelectLevelWindow.h"

#include "engine/core/Fields.h"

namespace game {

void SelectLevelWindow::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("level", level);
  v("levelText", levelText);
  v("Bar1", Bar1);
  v("Bar2", Bar2);
  v("regionMapImags", regionMapImags);
  v("RegionMap", RegionMap);
}

}  // namespace game
