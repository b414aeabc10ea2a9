#pragma once
// The smithy: weapon upgrades for iron (bag[2]) and the list of the weapons on hand. Between 4 and
// 6 goods are drawn when it opens, each +2 power for 80 iron (7 in 10), +4 for 160 (2 in 10) or +8
// for 320 (1 in 10); each sells once. An upgrade whose power crosses a multiple of 10 grants one
// skill point ("获得1技能点"). Upgrades stay on the weapon's record for the rest of the game (the
// game manager's weapon cache), so the player carries them into every level; a save keeps the
// weapon's file as it was.
//
// The mode button switches between the goods and the weapons on hand; choosing a weapon there
// ("更换") makes it the weapon the smithy works on (the equipped weapon changes in battle, from
// the bag). The skill button opens the skill window over the smithy; closing leads on to the
// prepare window.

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
  static constexpr int kLeastGoods = 4;
  static constexpr int kMostGoods = 6;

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
  qf::Ref<ShopItem> checkItem;
  std::shared_ptr<CharacterData> characterData;
  std::shared_ptr<WeaponData> weaponData;  // the weapon being worked on
  // Same index: the chance of a good, the power it adds, its price in iron.
  std::vector<double> goodsProbabilities{0.7, 0.2, 0.1};
  std::vector<int> attackGoods{2, 4, 8};
  std::vector<int> priseArr{80, 160, 320};
  std::vector<qf::Ref<ShopItem>> shopItemList;  // the entries: the goods first, then any made for weapons
  std::vector<ShopItemData> goodsDatas;         // the goods still for sale, parallel to the first entries
  bool isChangeWeapon = false;                  // the weapon list is shown

  // Set-up: the texts, the goods (the first selected) and the buttons.
  void Start() override;

  // Goods mode: buys the selected upgrade ("铁块数量不够" when the iron does not reach its price;
  // nothing changes). Nothing selected, nothing happens.
  void OnBuy();
  // The weapon worked on gains `value` power; crossing a multiple of 10 grants a skill point.
  void AddWeaponAttack(int value);
  // The mode button: the weapon list, or back to the goods.
  void ShowWeapons();
  void ShowGoods();
  // Weapon mode: the selected weapon becomes the one worked on.
  void OnChange();
  void Change(int weaponId);
  void OnClose();

  void Fields(qf::FieldVisitor& v) override;

 private:
  ShopItem& EntryAt(size_t position);
  void SelectGood(ShopItem& entry);
  void SelectWeapon(ShopItem& entry);
  void SetSelectHandler(ShopItem& entry, void (SmithyWindow::*select)(ShopItem&));
  void SetMode(bool weapons);
  void RefreshWeaponTexts();
  void RefreshIronText();
  int Iron() const;
};

}  // namespace game
