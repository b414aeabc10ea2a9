/*
 * Sells weapon upgrades for iron and lets the player change weapon, with one pool of ShopItem
 * entries serving both lists. Start draws the goods into goodsDatas; ShowWeapons and ShowGoods
 * refill the pool, hide surplus entries and end in SetMode, which switches the labels and
 * isChangeWeapon. A toggle stores its entry in checkItem, and BuyBtn then acts on that entry
 * through OnBuy or OnChange. While goods are shown, shopItemList[i] displays goodsDatas[i], and
 * purchases must keep the two lists paired.
 */
#include "game/ui/SmithyWindow.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/ui/Toggle.h"
#include "game/core/EventCenter.h"
#include "game/core/GM.h"
#include "game/core/PathData.h"
#include "game/overlay/WindowTemplate.h"
#include "game/ui/NumberText.h"
#include "game/ui/UIManager.h"
#include "game/world/PropCatalogue.h"

namespace game {

namespace {

// The picture of an upgrade: the iron it is forged from.
const std::string kUpgradePicture = std::string(kPropPicturePrefix) + "TieKuai";
constexpr int kPowerPerSkillPoint = 10;
// The entries' names: every upgrade is the same kind of good; a weapon is named by its id.
constexpr const char* kGoodName = "ItemToggle";

// Null when the id is not in the catalogue, so callers test the record before they use it.
std::shared_ptr<PropData> CatalogueRecord(int id) {
  const GM& gm = *GM::Instance();
  const auto it = gm.propDataDic.find(id);
  return it == gm.propDataDic.end() ? nullptr : it->second;
}

}  // namespace

void SmithyWindow::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("itemParent", itemParent);
  v("CloseBtn", CloseBtn);
  v("BuyBtn", BuyBtn);
  v("ChangeWeaponBtn", ChangeWeaponBtn);
  v("SkillPointWindowBtn", SkillPointWindowBtn);
  v("ChangeWeaponTxt", ChangeWeaponTxt);
  v("BuyText", BuyText);
  v("HPTxt", HPTxt);
  v("AttackTxt", AttackTxt);
  v("IronCountTxt", IronCountTxt);
  v("ItemTipText", ItemTipText);
  v("weaponIcon", weaponIcon);
}

void SmithyWindow::Start() {
  GM& gm = *GM::Instance();
  characterData = gm.GetCharacterData();
  weaponData = gm.GetWeaponData(characterData->weaponsID);
  if (HPTxt) {
    HPTxt->SetText("生命值：" + ShortestNumberText(characterData->HP) + " / " +
                   ShortestNumberText(characterData->mixHP));
  }
  RefreshWeaponTexts();
  RefreshIronText();

  // The upper bound is exclusive; the + 1 makes kMostGoods a possible count.
  const int count = qf::Random::Range(kLeastGoods, kMostGoods + 1);
  for (int i = 0; i < count; ++i) {
    ShopItem& entry = EntryAt(static_cast<size_t>(i));
    // One index picks both the attack value and its price, so goodsProbabilities, attackGoods and
    // priseArr must run in parallel. at() throws if either value list is too short.
    const size_t k = static_cast<size_t>(GM::RandomForArr(goodsProbabilities));
    ShopItemData good;
    good.sprite = kUpgradePicture;
    good.action = [this](int value) { AddWeaponAttack(value); };
    good.intValue = attackGoods.at(k);
    good.prise = priseArr.at(k);
    entry.RefreshItem(good);
    // The offer is kept apart from the entry because the weapon list overwrites the entry;
    // ShowGoods restores it from here.
    goodsDatas.push_back(entry.Offer());
    SetSelectHandler(entry, &SmithyWindow::SelectGood);
  }
  // This comes after the handlers are attached, so turning the toggle on runs SelectGood and the
  // window opens with a good selected.
  if (!goodsDatas.empty() && shopItemList.front()->toggle) shopItemList.front()->toggle->SetIsOn(true);

  if (CloseBtn) CloseBtn->onClick.AddListener([this] { OnClose(); });
  if (BuyBtn) {
    // The mode is read at the moment of the click, so this one listener stays valid when SetMode
    // switches lists.
    BuyBtn->onClick.AddListener([this] {
      if (isChangeWeapon) {
        OnChange();
      } else {
        OnBuy();
      }
    });
  }
  if (ChangeWeaponBtn) {
    ChangeWeaponBtn->onClick.AddListener([this] {
      if (isChangeWeapon) {
        ShowGoods();
      } else {
        ShowWeapons();
      }
    });
  }
  if (SkillPointWindowBtn) {
    SkillPointWindowBtn->onClick.AddListener([] {
      if (UIManager::uIManager) UIManager::uIManager->OpenSkillPointWindow();
    });
  }
}

ShopItem& SmithyWindow::EntryAt(size_t position) {
  // The pool only grows here: asking for position 4 with three entries makes two more. Existing
  // entries are reused, and shown again below because a shorter list may have hidden them.
  while (shopItemList.size() <= position) {
    auto* group = itemParent ? itemParent->GetComponent<qf::ToggleGroup>() : nullptr;
    if (!group) throw std::runtime_error("SmithyWindow: the goods' node has no toggle group");
    qf::GameObject* object = InstantiateTemplate(PathData::ItemTogglePath, &itemParent->transform());
    ShopItem* entry = object ? object->GetComponent<ShopItem>() : nullptr;
    if (!entry) throw std::runtime_error("template '" + PathData::ItemTogglePath + "' has no ShopItem");
    object->transform().SetLocalScale(qf::Vec3(1.0f));
    if (entry->toggle) {
      entry->toggle->SetGroup(group);
      entry->toggle->SetIsOnWithoutNotify(false);
    }
    shopItemList.emplace_back(entry);
  }
  ShopItem& entry = *shopItemList[position];
  entry.gameObject()->SetActive(true);
  return entry;
}

void SmithyWindow::SetSelectHandler(ShopItem& entry, void (SmithyWindow::*select)(ShopItem&)) {
  if (!entry.toggle) return;
  // A reused entry still carries the handler of the list it showed before; without this, both
  // handlers would run on one selection.
  entry.toggle->onValueChanged.RemoveAllListeners();
  ShopItem* target = &entry;
  entry.toggle->onValueChanged.AddListener([this, target, select](bool on) {
    if (on) (this->*select)(*target);
  });
}

void SmithyWindow::SelectGood(ShopItem& entry) {
  checkItem = &entry;
  if (ItemTipText) ItemTipText->SetText("增加" + std::to_string(entry.intValue) + "武器攻击力");
}

void SmithyWindow::SelectWeapon(ShopItem& entry) {
  checkItem = &entry;
  // The weapon in hand needs no change, so the button is hidden for it. Without a weapon in hand,
  // every entry can be taken.
  const bool other = !weaponData || entry.intValue != weaponData->ID;
  if (BuyBtn) BuyBtn->gameObject()->SetActive(other);
  if (ItemTipText && entry.itemData) {
    // The power comes from GM's weapon data; the catalogue record supplies only the name.
    const std::shared_ptr<WeaponData> weapon = GM::Instance()->GetWeaponData(entry.intValue);
    ItemTipText->SetText(entry.itemData->name + "：攻击力" + std::to_string(weapon->power));
  }
}

int SmithyWindow::Iron() const {
  if (!characterData) return 0;
  // Iron lies in the bag under key 2, and a missing key counts as none.
  const auto iron = characterData->bag.find(2);
  return iron == characterData->bag.end() ? 0 : iron->second;
}

void SmithyWindow::OnBuy() {
  ShopItem* entry = checkItem.get();
  if (!entry || entry->IsDestroying()) return;
  const auto at = std::find_if(shopItemList.begin(), shopItemList.end(),
                               [entry](const qf::Ref<ShopItem>& e) { return e.get() == entry; });
  // The entry's position doubles as the index of its offer; an entry with no offer behind it
  // cannot be bought.
  const size_t position = static_cast<size_t>(at - shopItemList.begin());
  if (at == shopItemList.end() || position >= goodsDatas.size()) return;
  if (Iron() < entry->prise) {
    qf::log::Info("铁块数量不够");
    GM::Instance()->Windows().OpenMessageWindow("铁块数量不够");
    return;
  }
  qf::log::Info("购买成功");
  // The check above keeps the count from going negative: 5 iron and a price of 5 leave 0.
  characterData->bag[2] -= entry->prise;
  RefreshIronText();
  if (entry->action) entry->action(entry->intValue);
  // Offer and entry leave at the same position to keep the lists paired: after buying number 1 of
  // 0, 1 and 2, the old number 2 is number 1 in both. Clearing checkItem leaves a further click
  // with nothing to buy.
  goodsDatas.erase(goodsDatas.begin() + static_cast<std::ptrdiff_t>(position));
  shopItemList.erase(at);
  checkItem = nullptr;
  gameObject()->scene().Destroy(entry->gameObject());
}

void SmithyWindow::AddWeaponAttack(int value) {
  if (!weaponData) return;
  GM& gm = *GM::Instance();
  // Integer division finds a crossed multiple of ten: 18 plus 5 goes from 1 to 2 and earns a
  // point, while 12 plus 5 stays at 1 and earns none. The test needs the old power, so it comes
  // before the addition.
  if (weaponData->power / kPowerPerSkillPoint < (weaponData->power + value) / kPowerPerSkillPoint) {
    EventCenter::Broadcast(EventName::ChangeSkillPoints, 1);
    gm.Windows().OpenMessageWindow("获得1技能点");
  }
  weaponData->power += value;
  RefreshWeaponTexts();
  // The reference lets the assignment below fill the slot, which [] creates empty for a new id. If
  // a different object is cached for this weapon, only its power is brought into line, so its
  // other holders see the upgrade too.
  std::shared_ptr<WeaponData>& cached = gm.weaponDataCacheDic[weaponData->ID];
  if (cached && cached != weaponData) {
    cached->power = weaponData->power;
  } else {
    cached = weaponData;
  }
}

void SmithyWindow::SetMode(bool weapons) {
  isChangeWeapon = weapons;
  if (ChangeWeaponTxt) ChangeWeaponTxt->SetText(weapons ? "商品界面" : "更换武器");
  if (BuyText) BuyText->SetText(weapons ? "更换" : "购买");
  // The entry selected before shows something else now: it is selected afresh or not at all.
  ShopItem* selected = checkItem.get();
  checkItem = nullptr;
  // SelectWeapon may have hidden the button. It is shown before the selection is repeated, which
  // may hide it again for the weapon in hand.
  if (BuyBtn) BuyBtn->gameObject()->SetActive(true);
  // A toggle that stays on across the switch reports no change, so its new select method is called
  // directly.
  if (selected && selected->gameObject()->activeSelf() && selected->toggle && selected->toggle->isOn()) {
    if (weapons) {
      SelectWeapon(*selected);
    } else {
      SelectGood(*selected);
    }
  }
}

void SmithyWindow::ShowWeapons() {
  GM& gm = *GM::Instance();
  const std::vector<int> weapons = gm.existingWeapon;
  for (size_t i = 0; i < weapons.size(); ++i) {
    ShopItem& entry = EntryAt(i);
    const std::shared_ptr<PropData> record = CatalogueRecord(weapons[i]);
    ShopItemData shown;
    // Without a catalogue record the picture is empty and SelectWeapon leaves the tip text as it
    // was.
    shown.sprite = record ? record->sprite : std::string();
    shown.action = [this](int id) { Change(id); };
    shown.intValue = weapons[i];
    shown.propData = record;
    shown.prise = 0;
    entry.RefreshItem(shown);
    entry.gameObject()->name = "Weapon" + std::to_string(weapons[i]);
    // RefreshItem has just written the price 0 as text; a weapon change costs nothing, so no price
    // is shown.
    if (entry.PriseText) entry.PriseText->SetText("");
    SetSelectHandler(entry, &SmithyWindow::SelectWeapon);
  }
  // With three weapons and five pooled entries, entries 3 and 4 are hidden but kept for the goods
  // list.
  for (size_t i = weapons.size(); i < shopItemList.size(); ++i) shopItemList[i]->gameObject()->SetActive(false);
  SetMode(true);
}

void SmithyWindow::ShowGoods() {
  // goodsDatas holds only unsold offers, so bought goods do not come back when the list is shown
  // again.
  for (size_t i = 0; i < goodsDatas.size(); ++i) {
    ShopItem& entry = EntryAt(i);
    entry.RefreshItem(goodsDatas[i]);
    entry.gameObject()->name = kGoodName;
    SetSelectHandler(entry, &SmithyWindow::SelectGood);
  }
  for (size_t i = goodsDatas.size(); i < shopItemList.size(); ++i) shopItemList[i]->gameObject()->SetActive(false);
  SetMode(false);
}

void SmithyWindow::OnChange() {
  ShopItem* entry = checkItem.get();
  if (!entry || !entry->action) return;
  qf::log::Info("更换");
  entry->action(entry->intValue);
  // The action has replaced weaponData, so selecting the entry again hides the button for what is
  // now the weapon in hand.
  SelectWeapon(*entry);
}

void SmithyWindow::Change(int weaponId) {
  weaponData = GM::Instance()->GetWeaponData(weaponId);
  RefreshWeaponTexts();
}

void SmithyWindow::OnClose() {
  if (UIManager::uIManager) UIManager::uIManager->OpenPrepareWindow();
  gameObject()->scene().Destroy(gameObject());
}

void SmithyWindow::RefreshWeaponTexts() {
  if (!weaponData) return;
  if (AttackTxt) AttackTxt->SetText("攻击力：" + std::to_string(weaponData->power));
  if (weaponIcon) {
    if (const std::shared_ptr<PropData> record = CatalogueRecord(weaponData->ID)) weaponIcon->SetSprite(record->sprite);
  }
}

void SmithyWindow::RefreshIronText() {
  if (IronCountTxt) IronCountTxt->SetText("铁块：" + std::to_string(Iron()));
}

}  // namespace game
