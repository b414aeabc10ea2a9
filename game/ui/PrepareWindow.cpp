#include "game/ui/PrepareWindow.h"

#include "engine/core/Fields.h"

namespace game {

void PrepareWindow::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("StartGameBtn", StartGameBtn);
  v("UsePropBtn", UsePropBtn);
  v("SkillBtn", SkillBtn);
  v("SettingBtn", SettingBtn);
  v("PropWindow", PropWindow);
  v("toggleGroup", toggleGroup);
  v("UseBtn", UseBtn);
  v("ClosePropWindowBtn", ClosePropWindowBtn);
  v("GridLayoutGroup", GridLayoutGroup);
}

}  // namespace game
