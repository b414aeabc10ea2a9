#pragma once
// The smithy: weapon upgrades for iron and the weapon list.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/ShopItem.h"
#include "game/world/CharacterData.h"
#include "game/world/ItemData.h"
#include "game/world/WeaponData.h"

namespace game {

class SmithyWindow : public qf::Component {
 public:
  // Set by the template.
  qf::Ref<qf::GameObject> itemParent;
  qf::Ref<qf::Button> CloseBtn;
  qf::Ref<qf::Button> BuyBtn;
  qf::Ref<qf::Button> ChangeWeaponBtn;
  qf::Ref<qf::Button> SkillPointWindowBtn;
  qf::Ref<qf::Text> ChangeWeaponTxt;
  qf::Ref<qf::Text> BuyText;
  qf::Ref<qf::Text> HPTxt;
  qf::Ref<qf::Text> AttackTxt;
  qf::Ref<qf::Text> IronCountTxt;
  qf::Ref<qf::Text> ItemTipText;
  qf::Ref<qf::Image> weaponIcon;

  // Filled at run time.
  qf::Ref<ShopItem> firstItem;
  qf::Ref<ShopItem> checkItem;
  std::shared_ptr<CharacterData> characterData;
  std::shared_ptr<WeaponData> weaponData;  // the weapon being worked on
  std::vector<double> goodsProbabilities{0.7, 0.2, 0.1};
  std::vector<int> attackGoods{2, 4, 8};
  std::vector<int> priseArr{80, 160, 320};
  std::vector<qf::Ref<ShopItem>> shopItemList;
  std::vector<ShopItemData> goodsDatas;
  bool isChangeWeapon = false;

  // Closing goes on to the prepare window of the level the bar chose.
  void Start() override;

  void Fields(qf::FieldVisitor& v) override;
};

}  // namespace game
