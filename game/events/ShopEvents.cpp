/*
 * Changes the inn's stock and prices through listeners that edit the data passed to them by
 * pointer. Init registers a listener and End removes it by the same object and method, so the two
 * belong together as a pair. MoreLiquorEvent and BestBookEvent work on the award pools,
 * SaleGoodsEvent on the goods. RegisterShopEvents gives the registry one factory per kind; the
 * event it makes has no effect until Init.
 */
#include "game/events/ShopEvents.h"

#include <memory>

#include "engine/core/Log.h"
#include "game/events/GameEventRegistry.h"

namespace game {

void MoreLiquorEvent::Init() {
  gameEventKind = GameEventKind::MoreLiquor;
  EventCenterAddListener(EventName::InitInnShopItem,
                         InitInnShopItemListener(this, &MoreLiquorEvent::OnInitInnShopItem));
}

void MoreLiquorEvent::End() {
  EventCenterRemoveListener(EventName::InitInnShopItem,
                            InitInnShopItemListener(this, &MoreLiquorEvent::OnInitInnShopItem));
}

void MoreLiquorEvent::OnInitInnShopItem(std::vector<AwardData>* awardDatas) {
  // Entry 0 is the medicine pool, so an empty list is left alone. Just the two limits change; the
  // ids and odds stay.
  if (!awardDatas || awardDatas->empty()) return;
  AwardData& medicines = (*awardDatas)[0];
  medicines.minKind = kLeastMedicines;
  medicines.mixKind = kMostMedicines;
}

void BestBookEvent::Init() {
  gameEventKind = GameEventKind::BestBook;
  EventCenterAddListener(EventName::InitInnShopItem, InitInnShopItemListener(this, &BestBookEvent::OnInitInnShopItem));
}

void BestBookEvent::End() {
  EventCenterRemoveListener(EventName::InitInnShopItem,
                            InitInnShopItemListener(this, &BestBookEvent::OnInitInnShopItem));
}

// With three ids and both limits at 3, no manual can be left out.
AwardData BestBookEvent::TopManuals() {
  AwardData manuals;
  manuals.AwardID = 2;
  manuals.AwardIDs = {17, 20, 26};
  manuals.counts = {1, 1, 1};
  manuals.probabilities = {1, 1, 1};
  manuals.minKind = 3;
  manuals.mixKind = 3;
  return manuals;
}

void BestBookEvent::OnInitInnShopItem(std::vector<AwardData>* awardDatas) {
  // The pool sits at index 1, so the list needs two entries; a shorter one is not extended.
  if (!awardDatas || awardDatas->size() < 2) return;
  (*awardDatas)[1] = TopManuals();
  qf::log::Info("执行OnInitInnShopItem");
}

void SaleGoodsEvent::Init() {
  gameEventKind = GameEventKind::SaleGoods;
  EventCenterAddListener(EventName::ShopItemRefreshFinish,
                         ShopItemRefreshFinishListener(this, &SaleGoodsEvent::OnShopItemRefreshFinish));
}

void SaleGoodsEvent::End() {
  EventCenterRemoveListener(EventName::ShopItemRefreshFinish,
                            ShopItemRefreshFinishListener(this, &SaleGoodsEvent::OnShopItemRefreshFinish));
}

int SaleGoodsEvent::SalePrice(int price) {
  // Reckoned in single precision and cut to whole coins: 333 × 0.6 is 199.8 and costs 199.
  return static_cast<int>(static_cast<float>(price) * 0.6f);
}

void SaleGoodsEvent::OnShopItemRefreshFinish(std::vector<InnGood*>* shopItemList) {
  if (!shopItemList) return;
  // The cut is taken from the price the good holds now, so this must run once per draw: a second
  // pass would take 300 to 180 and then to 108.
  for (InnGood* good : *shopItemList) {
    if (good) good->SetPrice(SalePrice(good->Price()));
  }
}

void RegisterShopEvents(GameEventRegistry& registry) {
  registry.Register(GameEventKind::SaleGoods, [] { return std::make_shared<SaleGoodsEvent>(); });
  registry.Register(GameEventKind::MoreLiquor, [] { return std::make_shared<MoreLiquorEvent>(); });
  registry.Register(GameEventKind::BestBook, [] { return std::make_shared<BestBookEvent>(); });
}

}  // namespace game
