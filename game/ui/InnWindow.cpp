/*
 * Runs the inn's shop: it draws goods from several pools, sells the selected one for coins and
 * keeps the profile's figures on screen up to date. Start lets listeners alter the pools before
 * the draw and the finished goods after it. OnBuy either runs a good's action at once or collects
 * a lasting prop in boughtProp, which OnClose passes to the game manager. The profile is shared
 * with the rest of the game, so HP, attack and defense are refreshed through events, while coins
 * are refreshed after each purchase.
 */
#include "game/ui/InnWindow.h"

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
#include "game/core/InnGoodsEvents.h"
#include "game/core/PathData.h"
#include "game/core/PropClassRegistry.h"
#include "game/overlay/WindowTemplate.h"
#include "game/ui/NumberText.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

constexpr const char* kAttributeGoodsPath = "Json/InnAwardData2";
constexpr const char* kPropGoodsPath = "Json/InnAwardData3";
constexpr const char* kPlayerPortrait = "PlayerHeadPortrait";

}  // namespace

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

// Start and OnDestroy both go through this one list, so what is added is also what is removed. A
// new event belongs here and nowhere else.
template <class Visit>
void InnWindow::VisitProfileListeners(Visit&& visit) {
  visit(EventName::CharacterAttackIncrease, CallBack<int>(this, &InnWindow::RefreshAttackText));
  visit(EventName::CharacterDefenseIncrease, CallBack<int>(this, &InnWindow::RefreshDefenseText));
  visit(EventName::CharacteMixHPIncrease, CallBack<int>(this, &InnWindow::RefreshHPText));
  visit(EventName::recoverHP, CallBack<int>(this, &InnWindow::RefreshHPText));
}

void InnWindow::Start() {
  GM& gm = *GM::Instance();
  characterData = gm.GetCharacterData();
  RefreshHPText();
  RefreshAttackText();
  RefreshDefenseText();
  RefreshCoinsText();

  std::vector<AwardData> pools = GoodsPools();
  // Passed by pointer so that listeners can change the pools in place; it must come before
  // DrawGoods reads them.
  EventCenter::Broadcast<std::vector<AwardData>*>(EventName::InitInnShopItem, &pools);
  DrawGoods(pools);
  // Unlike the silent reset in AddGood, this notifies, so OnSelect runs and the window opens with
  // a good selected and described.
  if (!shopItemList.empty() && shopItemList.front()->toggle) shopItemList.front()->toggle->SetIsOn(true);
  std::vector<InnGood*> goods;
  for (const qf::Ref<ShopItem>& entry : shopItemList) goods.push_back(entry.get());
  // Sent once all goods exist with their prices set, so listeners find the complete list. The
  // vector is local: its address is valid only during the broadcast.
  EventCenter::Broadcast<std::vector<InnGood*>*>(EventName::ShopItemRefreshFinish, &goods);

  if (BuyBtn) BuyBtn->onClick.AddListener([this] { OnBuy(); });
  if (CloseBtn) CloseBtn->onClick.AddListener([this] { OnClose(); });
  boughtProp.clear();
  if (PlayerIcon) PlayerIcon->SetSprite(PathData::CharacterHeadPortraitPath + kPlayerPortrait);
  VisitProfileListeners([](EventName name, auto listener) { EventCenter::AddListener(name, listener); });
  listening_ = true;
}

void InnWindow::OnDestroy() {
  // OnClose calls this directly as well, so the flag makes a second call do nothing.
  if (!listening_) return;
  listening_ = false;
  VisitProfileListeners([](EventName name, auto listener) { EventCenter::RemoveListener(name, listener); });
}

// The order matters: DrawGoods treats the first pool as the medicines and the others as lists of
// awards. The medicine pool carries just its range of counts.
std::vector<AwardData> InnWindow::GoodsPools() {
  AwardData medicines;
  medicines.minKind = kLeastMedicines;
  medicines.mixKind = kMostMedicines;
  return {medicines, GM::ResourcesJsonToObj<AwardData>(kAttributeGoodsPath),
          GM::ResourcesJsonToObj<AwardData>(kPropGoodsPath)};
}

void InnWindow::DrawGoods(const std::vector<AwardData>& pools) {
  const GM& gm = *GM::Instance();
  const auto catalogueItem = [&gm](int id) -> std::shared_ptr<ItemData> {
    const auto it = gm.propDataDic.find(id);
    if (it == gm.propDataDic.end() || !it->second) {
      throw std::logic_error("InnWindow: good " + std::to_string(id) + " is not in the prop catalogue");
    }
    return it->second;
  };
  for (size_t p = 0; p < pools.size(); ++p) {
    const AwardData& pool = pools[p];
    // The + 1 is there so that mixKind itself can be drawn.
    const int count = qf::Random::Range(pool.minKind, pool.mixKind + 1);
    if (p == 0) {
      // One roll for the whole pool, and only the last medicine can be the rare one. With a count
      // of 3 and a roll of 8, i = 2 is rare and the two before it are ordinary.
      const bool rareLast = qf::Random::Range(0, 10) >= 7;
      for (int i = 0; i < count; ++i) {
        const bool rare = rareLast && i == count - 1;
        AddGood(catalogueItem(rare ? kRareMedicine : kMedicine), rare ? kRareMedicinePrice : kMedicinePrice);
      }
      continue;
    }
    // These goods cost what their catalogue record says, whereas the medicines have prices fixed
    // by the window.
    for (const AwardInfo& good : GM::RandomDifferentAwards(pool, count)) {
      const std::shared_ptr<ItemData> item = catalogueItem(good.id);
      AddGood(item, item->price);
    }
  }
}

void InnWindow::AddGood(const std::shared_ptr<ItemData>& item, int price) {
  auto* group = itemParent ? itemParent->GetComponent<qf::ToggleGroup>() : nullptr;
  // Checked before the template is instantiated, so a failure here leaves no stray object behind.
  if (!group) throw std::runtime_error("InnWindow: the goods' node has no toggle group");
  qf::GameObject* object = InstantiateTemplate(PathData::ItemTogglePath, &itemParent->transform());
  ShopItem* entry = object ? object->GetComponent<ShopItem>() : nullptr;
  if (!entry) throw std::runtime_error("template '" + PathData::ItemTogglePath + "' has no ShopItem");
  object->transform().SetLocalScale(qf::Vec3(1.0f));
  entry->InitItem(item, *group);
  // The id is kept on the entry because OnBuy passes it to the entry's action.
  entry->intValue = item->id;
  entry->SetPrice(price);
  if (entry->toggle) {
    entry->toggle->SetIsOnWithoutNotify(false);
    entry->toggle->onValueChanged.AddListener([this, entry](bool on) {
      // Only switching on counts; when a toggle goes off, the last good stays selected for buying.
      if (on) OnSelect(*entry);
    });
  }
  shopItemList.emplace_back(entry);
}

void InnWindow::OnSelect(ShopItem& entry) {
  checkItem = &entry;
  if (checkItemTipText) checkItemTipText->SetText(entry.itemData ? entry.itemData->desc : std::string());
}

// Coins are the bag's item 1; a missing profile or entry counts as none.
int InnWindow::Coins() const {
  if (!characterData) return 0;
  const auto coins = characterData->bag.find(1);
  return coins == characterData->bag.end() ? 0 : coins->second;
}

void InnWindow::OnBuy() {
  ShopItem* entry = checkItem.get();
  // A sold entry may still exist while it is being destroyed; this keeps it from being sold twice.
  if (!entry || entry->IsDestroying() || !characterData) return;
  GM& gm = *GM::Instance();
  // The exact price is enough: 50 coins buy a good for 50 and leave 0.
  if (Coins() < entry->prise) {
    qf::log::Info("钱不够");
    gm.Windows().OpenMessageWindow("钱不够");
    return;
  }
  // A lasting prop is made before anything is paid: a prop without a class is a packaging fault,
  // and the player keeps the coins.
  std::shared_ptr<PropBase> prop;
  // The cast gives null for an item that is not a PropData, which then takes the path of an
  // ordinary good.
  const auto* record = dynamic_cast<const PropData*>(entry->itemData.get());
  if (record && record->isLong) {
    const std::string className = record->SpriteName();
    prop = PropClassRegistry::Instance().Create(className);
    if (!prop) {
      qf::log::Error("InnWindow: there is no prop class named '" + className + "' (good " + std::to_string(record->id) +
                     "); it is not sold");
      return;
    }
  }
  characterData->bag[1] -= entry->prise;
  RefreshCoinsText();
  // A lasting prop takes no effect yet; it waits in boughtProp until the window closes. Other
  // goods act immediately.
  if (prop) {
    qf::log::Info("prop: " + record->SpriteName());
    boughtProp.push_back(std::move(prop));
  } else if (entry->action) {
    entry->action(entry->intValue);
  }
  // The entry leaves the list and the selection before its object is destroyed, so neither still
  // refers to it.
  std::erase_if(shopItemList, [entry](const qf::Ref<ShopItem>& e) { return e.get() == entry; });
  checkItem = nullptr;
  if (checkItemTipText) checkItemTipText->SetText("");
  gameObject()->scene().Destroy(entry->gameObject());
}

void InnWindow::OnClose() {
  // Listeners go first, so changes made by the bought props no longer refresh a window that is
  // closing.
  OnDestroy();
  // Moving the props to a local empties the member before UseProp runs, so they are handed over
  // once.
  const std::vector<std::shared_ptr<PropBase>> bought = std::move(boughtProp);
  boughtProp.clear();
  GM::Instance()->UseProp(bought);
  if (UIManager::uIManager) UIManager::uIManager->OpenPrepareWindow();
  gameObject()->scene().Destroy(gameObject());
}

// The parameter is there to fit the event's signature; the text is read afresh from the profile,
// so it also serves Start, which has no change to report.
void InnWindow::RefreshHPText(int /*changed*/) {
  if (HPTxt && characterData) {
    HPTxt->SetText("自身体力：" + ShortestNumberText(characterData->HP) + " / " +
                   ShortestNumberText(characterData->mixHP));
  }
}

void InnWindow::RefreshAttackText(int /*changed*/) {
  if (AttackTxt && characterData) AttackTxt->SetText("自身攻击力：" + std::to_string(characterData->attack));
}

void InnWindow::RefreshDefenseText(int /*changed*/) {
  if (DefensekText && characterData) DefensekText->SetText("自身防御力：" + std::to_string(characterData->defense));
}

void InnWindow::RefreshCoinsText() {
  if (HoldMoney) HoldMoney->SetText("持有金：" + std::to_string(Coins()));
}

}  // namespace game
