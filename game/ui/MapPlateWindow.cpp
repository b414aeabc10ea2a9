#include "game/ui/MapPlateWindow.h"

#include "engine/core/Fields.h"

namespace game {

void MapPlateWindow::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("CloseBtn", CloseBtn);
  v("MapPlateImgArr", MapPlateImgArr);
  v("mapPlateIndex", mapPlateIndex);
}

}  // namespace game
