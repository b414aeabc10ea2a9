#include "game/ui/InnWindow.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/ui/UIManager.h"

namespace game {

void InnWindow::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("itemParent", itemParent);
  v("CloseBtn", CloseBtn);
  v("BuyBtn", BuyBtn);
  v("HPTxt", HPTxt);
  v("AttackTxt", AttackTxt);
  v("DefensekText", DefensekText);
  v("HoldMoney", HoldMoney);
  v("checkItemTipText", checkItemTipText);
  v("PlayerIcon", PlayerIcon);
}

void InnWindow::Start() {
  if (!CloseBtn) return;
  CloseBtn->onClick.AddListener([this] {
    UIManager::uIManager->OpenPrepareWindow();
    gameObject()->scene().Destroy(gameObject());
  });
}

}  // namespace game
