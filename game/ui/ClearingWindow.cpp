#include "game/ui/ClearingWindow.h"

#include "engine/core/Fields.h"

namespace game {

void ClearingWindow::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("EnterBtn", EnterBtn);
  v("itemParentObj", itemParentObj);
  v("killEnemyCountTxt", killEnemyCountTxt);
  v("killLeaderCountTxt", killLeaderCountTxt);
  v("GetMoneyCountText", GetMoneyCountText);
  v("item", item);
}

}  // namespace game
