#include "game/ui/SmithyWindow.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/ui/UIManager.h"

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

void SmithyWindow::Start() {
  if (!CloseBtn) return;
  CloseBtn->onClick.AddListener([this] {
    UIManager::uIManager->OpenPrepareWindow();
    gameObject()->scene().Destroy(gameObject());
  });
}

}  // namespace game
