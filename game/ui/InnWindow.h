#pragma once
// The inn: medicine, attribute bonuses and props for copper coins.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/LevelPropAndEvent.h"
#include "game/ui/ShopItem.h"
#include "game/world/CharacterData.h"

namespace game {

class InnWindow : public qf::Component {
 public:
  // Set by the template.
  qf::Ref<qf::GameObject> itemParent;
  qf::Ref<qf::Button> CloseBtn;
  qf::Ref<qf::Button> BuyBtn;
  qf::Ref<qf::Text> HPTxt;
  qf::Ref<qf::Text> AttackTxt;
  qf::Ref<qf::Text> DefensekText;
  qf::Ref<qf::Text> HoldMoney;
  qf::Ref<qf::Text> checkItemTipText;
  qf::Ref<qf::Image> PlayerIcon;

  // Filled at run time.
  qf::Ref<ShopItem> firstItem;  // the entry template, taken at set-up
  qf::Ref<ShopItem> checkItem;
  std::shared_ptr<CharacterData> characterData;
  std::vector<qf::Ref<ShopItem>> shopItemList;
  std::vector<std::shared_ptr<PropBase>> boughtProp;  // props bought for the next level

  // Closing goes on to the prepare window of the level the bar chose.
  void Start() override;

  void Fields(qf::FieldVisitor& v) override;
};

}  // namespace game
