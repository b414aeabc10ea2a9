#pragma once
// The victory settlement, opened after the level has been cleaned up: the enemies and elites
// defeated, the level's merit paid out as copper coins (one per point), and every item the level
// gave. Closing it resets the merit and opens the hub.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/ClearingItem.h"
#include "game/world/AwardData.h"
#include "game/world/ItemData.h"

namespace game {

class ClearingWindow : public qf::Component {
 public:
  // Set by the template.
  qf::Ref<qf::Button> EnterBtn;
  qf::Ref<qf::GameObject> itemParentObj;
  qf::Ref<qf::Text> killEnemyCountTxt;
  qf::Ref<qf::Text> killLeaderCountTxt;
  qf::Ref<qf::Text> GetMoneyCountText;
  qf::Ref<ClearingItem> item;

  // Filled at run time.
  std::vector<PropData> props;
  std::vector<qf::Ref<ClearingItem>> items;  // one entry per item of the level

  // Set-up: the counts, the payment and the entries.
  void Start() override;
  void OnEnterBtn();

  // The items of a level as the settlement lists them: one per item id, counts added, in the
  // order first given.
  static std::vector<AwardInfo> MergeItems(const std::vector<AwardInfo>& given);

  void Fields(qf::FieldVisitor& v) override;

 private:
  void ShowItems();
};

}  // namespace game
