#include "game/ui/SmithyWindow.h"

#include "engine/core/Fields.h"

namespace game {

void SmithyWindow::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("itemParent", itemParent);
  v("CloseBtn", CloseBtn);
  v("BuyBtn", BuyBtn);
  v("ChangeWeaponBtn", ChangeWeaponBtn);
  v("SkillPointWindowBtn", SkillPointWindowBtn);
  v("ChangeWeaponTxt", ChangeWeaponTxt);
  v("BuyText", BuyText);
  v("HPTxt", HPTxt);
  v("AttackTxt", AttackTxt);
  v("IronCountTxt", IronCountTxt);
  v("ItemTipText", ItemTipText);
  v("weaponIcon", weaponIcon);
}

}  // namespace game
