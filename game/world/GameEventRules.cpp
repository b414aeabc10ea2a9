/*
 * Draws the events of a level bar and looks up what they say and pay. DrawBarEvents fills a
 * residue of possible kinds and takes draws from it; a draw moves one kind from the residue to the
 * drawn list and may strike out others. DrawPropCarrier makes one more such draw from a residue
 * handed to it. The draws share one random generator, so the number and order of calls to it
 * decide what a seed gives.
 */
#include "game/world/GameEventRules.h"

#include <algorithm>
#include <array>

#include "engine/core/Random.h"

namespace game {

namespace {

constexpr std::array<GameEventKind, 3> kSettlementKinds = {GameEventKind::SaveDoctor, GameEventKind::ShanZeiElite,
                                                           GameEventKind::protectVillage};
constexpr std::array<GameEventKind, 4> kNoCarrierKinds = {GameEventKind::SaleGoods, GameEventKind::MoreLiquor,
                                                          GameEventKind::BestBook, GameEventKind::GetProp};

bool IsShopKind(GameEventKind kind) {
  return kind == GameEventKind::SaleGoods || kind == GameEventKind::MoreLiquor || kind == GameEventKind::BestBook;
}

void Remove(std::vector<GameEventKind>& kinds, GameEventKind kind) {
  std::erase(kinds, kind);
}

}  // namespace

bool CanCarryProp(GameEventKind kind) {
  // A range test on the enumeration's values: 4 to 14 without 11. Adding or moving kinds there
  // changes which ones may carry a prop.
  return static_cast<int>(kind) >= static_cast<int>(GameEventKind::SaveDoctor) && kind != GameEventKind::GetProp &&
         static_cast<int>(kind) < kGameEventKindCount;
}

std::vector<GameEventKind> InitialEventResidue(bool inn, const std::function<bool(GameEventKind)>& hasEventClass) {
  // Carriers need a pass of their own, because GetProp (11) comes before the carriers 12 to 14 in
  // the second loop. GetProp itself is not put to hasEventClass.
  bool carrierOffered = false;
  for (int value = 1; value < kGameEventKindCount; ++value) {
    const auto kind = static_cast<GameEventKind>(value);
    if (CanCarryProp(kind) && hasEventClass(kind)) carrierOffered = true;
  }
  std::vector<GameEventKind> residue;
  for (int value = 1; value < kGameEventKindCount; ++value) {
    const auto kind = static_cast<GameEventKind>(value);
    if (!inn && IsShopKind(kind)) continue;
    const bool offered = kind == GameEventKind::GetProp ? carrierOffered : hasEventClass(kind);
    if (offered) residue.push_back(kind);
  }
  return residue;
}

std::optional<GameEventKind> RandomGameEventKind(GameEventDraw& draw) {
  if (draw.residue.empty()) return std::nullopt;
  // The upper end of Range is exclusive, so three remaining kinds give index 0, 1 or 2. The kind
  // is copied out because the residue shrinks below.
  const GameEventKind kind =
      draw.residue[static_cast<size_t>(qf::Random::Range(0, static_cast<int>(draw.residue.size())))];
  draw.drawn.push_back(kind);
  // If SaveDoctor, SaveDog and ShanZeiElite are left, drawing SaveDoctor leaves only SaveDog.
  if (std::find(kSettlementKinds.begin(), kSettlementKinds.end(), kind) != kSettlementKinds.end()) {
    for (GameEventKind other : kSettlementKinds) Remove(draw.residue, other);
  }
  // A second generator call, made for this kind only. GetProp then leaves the residue, so one bar
  // promises at most one prop.
  if (kind == GameEventKind::GetProp) draw.prop = AwardInfo{qf::Random::Range(30, 37), 1};
  Remove(draw.residue, kind);
  return kind;
}

void AddRandomGameEventKind(GameEventDraw& draw, int count) {
  // Once the residue is empty, further draws do nothing, so fewer than `count` kinds may be added.
  for (int i = 0; i < count; ++i) RandomGameEventKind(draw);
}

std::string GameEventDescription(GameEventKind kind, const std::string& propName) {
  switch (kind) {
    case GameEventKind::SaleGoods:
      return "店内为整理库存甩卖商品";
    case GameEventKind::MoreLiquor:
      return "店内有大量药品";
    case GameEventKind::BestBook:
      return "有上层武林秘籍的消息";
    case GameEventKind::SaveDoctor:
      return "有山贼绑架了这里有名的郎中";
    case GameEventKind::FightOvermatch:
      return "听说有武痴在这里寻求挑战";
    case GameEventKind::SaveMerchant:
      return "这里有贩卖酒的商人被山贼打劫";
    case GameEventKind::ChasePlayer:
      return "有实力不俗的守将在这里巡逻";
    case GameEventKind::SaveDog:
      return "这里常有偷家畜的山贼";
    case GameEventKind::ShanZeiElite:
      return "有伙山贼精英的的队伍聚集在这里";
    case GameEventKind::SaveGirlEvent:
      return "这里常有诱拐女性的山贼";
    case GameEventKind::GetProp:
      return "据说这里有人持有宝物" + propName;
    case GameEventKind::SaveCharacterEvent:
      return "有人挑战这里的势力";
    case GameEventKind::protectVillage:
      return "似乎有人窥视着富裕的村庄";
    case GameEventKind::DespoiTtreasury:
      return "似乎有储藏着贵重物资的宝库";
    case GameEventKind::none:
      break;
  }
  return {};
}

std::string DescribeGameEvents(const std::vector<GameEventKind>& kinds, const std::string& propName) {
  std::string text;
  for (size_t i = 0; i < kinds.size(); ++i) {
    // The break goes between entries only, so the text does not end with one.
    if (i > 0) text += "\n";
    text += GameEventDescription(kinds[i], propName);
  }
  return text;
}

BarEventDraw DrawBarEvents(bool inn, const std::function<bool(GameEventKind)>& hasEventClass) {
  BarEventDraw bar;
  bar.draw.residue = InitialEventResidue(inn, hasEventClass);
  AddRandomGameEventKind(bar.draw, qf::Random::Range(1, 3));
  // Taken from the list rather than from the number asked for, since the residue may have run out,
  // and before the hidden draw: an entry of `drawn` at this index or later is hidden.
  bar.describedCount = static_cast<int>(bar.draw.drawn.size());
  // The hidden event comes from the same residue, so it neither repeats a described kind nor
  // breaks the exclusions.
  if (qf::Random::Range(0, 2) == 0) RandomGameEventKind(bar.draw);
  return bar;
}

GameEventAward GameEventAwardFor(GameEventKind kind) {
  switch (kind) {
    case GameEventKind::SaveDoctor:
      return {500, 200};
    case GameEventKind::FightOvermatch:
    case GameEventKind::SaveMerchant:
      return {500, 50};
    case GameEventKind::ChasePlayer:
    case GameEventKind::SaveGirlEvent:
    case GameEventKind::SaveCharacterEvent:
      return {500, 0};
    case GameEventKind::SaveDog:
      return {600, 0};
    case GameEventKind::ShanZeiElite:
      return {400, 100};
    case GameEventKind::protectVillage:
      return {400, 0};
    case GameEventKind::DespoiTtreasury:
      return {300, 0};
    // The shop kinds, GetProp and none end here and pay nothing.
    default:
      return {0, 0};
  }
}

// A table of its own, not derived from GameEventAwardFor: SaveDog restores 100 here and 0 there,
// ShanZeiElite 0 here and 100 there.
int PropCarrierHP(GameEventKind kind) {
  switch (kind) {
    case GameEventKind::SaveDoctor:
      return 200;
    case GameEventKind::FightOvermatch:
    case GameEventKind::SaveDog:
      return 100;
    case GameEventKind::SaveMerchant:
      return 50;
    default:
      return 0;
  }
}

std::optional<GameEventKind> DrawPropCarrier(std::vector<GameEventKind>& residue) {
  // With GetProp gone, the draw cannot promise a second prop, which would be lost with the local
  // `carrier`. The kinds removed here stay out of the caller's list even if nothing is drawn.
  for (GameEventKind kind : kNoCarrierKinds) Remove(residue, kind);
  GameEventDraw carrier{residue, {}, std::nullopt};
  const std::optional<GameEventKind> kind = RandomGameEventKind(carrier);
  // The reduced residue goes back to the caller, so a further call cannot repeat this kind or draw
  // one it excludes.
  residue = std::move(carrier.residue);
  return kind;
}

}  // namespace game
