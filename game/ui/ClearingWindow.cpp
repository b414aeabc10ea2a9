/*
 * Settles a won level: Start splits the killed list into elites and others, pays the merit out as
 * coins and lists the merged items. The game manager holds the merit and the killed list, and
 * Start changes the latter. OnEnterBtn then clears the merit and hands over to the next window.
 */
#include "game/ui/ClearingWindow.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Scene.h"
#include "engine/resources/Template.h"
#include "game/core/GM.h"
#include "game/ui/UIManager.h"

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

// Awards 5 x2, 7 x1, 5 x3 become 5 x5, 7 x1. The given list is left unchanged.
std::vector<AwardInfo> ClearingWindow::MergeItems(const std::vector<AwardInfo>& given) {
  std::vector<AwardInfo> merged;
  for (const AwardInfo& award : given) {
    const auto same = std::find_if(merged.begin(), merged.end(), [&](const AwardInfo& a) { return a.id == award.id; });
    if (same == merged.end()) {
      merged.push_back(award);
    } else {
      same->count += award.count;
    }
  }
  return merged;
}

void ClearingWindow::Start() {
  GM& gm = *GM::Instance();
  if (EnterBtn) EnterBtn->onClick.AddListener([this] { OnEnterBtn(); });
  // The elites leave the killed list, last to first, for a count of their own.
  std::vector<KilledEnemy> elites;
  // Walking backwards keeps the indexes still to be visited valid after an erase. The decrement
  // inside the condition also makes an empty list end at once despite the unsigned index.
  for (auto i = gm.killedEnemyList.size(); i-- > 0;) {
    if (gm.killedEnemyList[i].characterKind != CharacterKind::elite) continue;
    elites.push_back(gm.killedEnemyList[i]);
    gm.killedEnemyList.erase(gm.killedEnemyList.begin() + static_cast<long>(i));
  }
  // Counted after the loop, so elites are not included here.
  if (killEnemyCountTxt) killEnemyCountTxt->SetText("击败数：" + std::to_string(gm.killedEnemyList.size()));
  if (killLeaderCountTxt) killLeaderCountTxt->SetText("击败精英数" + std::to_string(elites.size()));
  gm.GetAward(AwardInfo{1, gm.contribution});
  if (GetMoneyCountText) GetMoneyCountText->SetText("获得钱：" + std::to_string(gm.contribution));
  ShowItems();
}

void ClearingWindow::ShowItems() {
  if (!item || !itemParentObj || !UIManager::uIManager) return;
  const GM& gm = *GM::Instance();
  for (const AwardInfo& award : MergeItems(UIManager::uIManager->levelItemList)) {
    const auto record = gm.propDataDic.find(award.id);
    // An item unknown to the catalogue has no picture to show and gets no entry.
    if (record == gm.propDataDic.end()) continue;
    qf::GameObject* entry = qf::Instantiate(*item->gameObject(), &itemParentObj->transform());
    entry->SetActive(true);
    auto* shown = entry->GetComponent<ClearingItem>();
    shown->InitItem(record->second->sprite, award.count, nullptr);
    items.emplace_back(shown);
    props.push_back(*record->second);
  }
}

void ClearingWindow::OnEnterBtn() {
  // The merit was paid in Start; left standing, it would be paid again at the next settlement.
  GM::Instance()->contribution = 0;
  gameObject()->scene().Destroy(gameObject());
  UIManager::uIManager->RemoveFromUIList(gameObject());
  UIManager::uIManager->OpenPrepareSelectLevelWindow();
}

}  // namespace game
