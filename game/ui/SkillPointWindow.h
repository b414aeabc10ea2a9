#pragma once
// Skill unlocking with skill points, in four grids by kind.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ui/ShopItem.h"
#include "game/world/CharacterData.h"
#include "game/world/ItemData.h"

namespace game {

class SkillPointWindow : public qf::Component {
 public:
  // Set by the template.
  qf::Ref<qf::Button> CloseButton;
  qf::Ref<qf::Button> UnlockButton;
  qf::Ref<qf::Button> UseButton;
  qf::Ref<qf::Button> DischargeButton;
  qf::Ref<qf::ToggleGroup> toggleGroup;
  std::vector<qf::Ref<qf::GridLayoutGroup>> gridLayoutGroups;
  qf::Ref<qf::Text> SkillPointCountText;

  // Filled at run time.
  qf::Ref<ShopItem> checkItem;
  int skillPointCount = 0;
  std::shared_ptr<CharacterData> characterData;  // its unlockSkillIDic is edited in place
  std::vector<qf::Ref<ShopItem>> shopItems;
  std::vector<SkillData> skillDatas;
  std::vector<int> unlockInitiativeSkillIDList;

  void Fields(qf::FieldVisitor& v) override;
};

}  // namespace game
