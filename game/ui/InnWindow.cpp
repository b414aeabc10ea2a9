#include "game/ui/InnWindow.h"

#include "engine/core/Fields.h"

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

}  // namespace game
