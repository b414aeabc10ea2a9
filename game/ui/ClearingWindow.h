#pragma once
// The victory settlement.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/ClearingItem.h"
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

  void Fields(qf::FieldVisitor& v) override;
};

}  // namespace game
