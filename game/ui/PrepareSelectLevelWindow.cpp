#include "game/ui/PrepareSelectLevelWindow.h"

#include "engine/core/Fields.h"

namespace game {

void PrepareSelectLevelWindow::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("SelectLevelBtn", SelectLevelBtn);
  v("SkillBtn", SkillBtn);
  v("SaveBtn", SaveBtn);
  v("OverBtn", OverBtn);
  v("IronCountText", IronCountText);
  v("MoneyText", MoneyText);
  v("ConfirmWindow", ConfirmWindow);
  v("ConfirmBtn", ConfirmBtn);
  v("CancelBtn", CancelBtn);
  v("ConfirmTxt", ConfirmTxt);
}

}  // namespace game
