/*
 * Sets up the choice between two level bars. Start draws two different lands, loads each land's
 * MapData into its bar and lets InitSelectLevelBar draw the shop and the events. The first bar's
 * kind depends on the level number, the profile's independence and the lands held; the second bar
 * gets a normal level. InitSelectLevelBar reads bar.mapData, so the land must be set before it
 * runs, and the first bar's special text must come after it.
 */
#include "game/ui/SelectLevelWindow.h"

#include <algorithm>
#include <map>

#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "game/core/GM.h"
#include "game/core/PathData.h"
#include "game/events/GameEventRegistry.h"
#include "game/world/GameEventRules.h"
#include "game/world/LevelSelectionRules.h"

namespace game {

namespace {

constexpr qf::Vec4 kLandColor{0.6f, 0.85f, 0.7f, 1.0f};
constexpr qf::Vec4 kHeldLandColor{0.722f, 0.196f, 0.165f, 1.0f};  // cinnabar red

int LandCount() {
  return static_cast<int>(PathData::mapDatas.size());
}

// Takes a uniformly random land out of the candidates.
int TakeRandom(std::vector<int>& candidates) {
  // The upper bound is exclusive: three candidates give index 0, 1 or 2. An empty list has no
  // valid index, so callers must pass at least one land.
  const auto at = static_cast<size_t>(qf::Random::Range(0, static_cast<int>(candidates.size())));
  const int land = candidates[at];
  candidates.erase(candidates.begin() + static_cast<long>(at));
  return land;
}

std::string PropName(const GM& gm, const std::optional<AwardInfo>& prop) {
  // The name is empty when the bar promises no prop or when its id is not in the dictionary.
  if (!prop) return {};
  const auto it = gm.propDataDic.find(prop->id);
  return it == gm.propDataDic.end() ? std::string() : it->second->name;
}

}  // namespace

void SelectLevelWindow::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("level", level);
  v("levelText", levelText);
  v("Bar1", Bar1);
  v("Bar2", Bar2);
  v("regionMapImags", regionMapImags);
  v("RegionMap", RegionMap);
}

void SelectLevelWindow::Start() {
  GM& gm = *GM::Instance();
  level = gm.winCount + 1;
  if (levelText) levelText->SetText("第" + std::to_string(level) + "关");
  const std::shared_ptr<CharacterData> profile = gm.GetCharacterData();
  // A profile without the dictionary counts as holding no land.
  const std::map<int, int> standing = profile->mapUniformityDic.value_or(std::map<int, int>{});

  const LevelType firstType = FirstBarLevelType(level, profile->isIndependent, standing, LandCount());
  std::vector<int> firstCandidates = FirstBarCandidates(firstType, standing, LandCount());
  const int firstLand = TakeRandom(firstCandidates);
  std::vector<int> others;
  // Leaving out the first land keeps the bars on different lands: with five lands and first land
  // 2, the second is drawn from 0, 1, 3 and 4. The draw therefore needs at least two lands.
  for (int land = 0; land < LandCount(); ++land) {
    if (land != firstLand) others.push_back(land);
  }
  const int secondLand = TakeRandom(others);

  const std::vector<std::pair<SelectLevelBar*, std::pair<int, LevelType>>> bars = {
      {Bar1.get(), {firstLand, firstType}}, {Bar2.get(), {secondLand, LevelType::normal}}};
  for (const auto& [bar, offer] : bars) {
    if (!bar) continue;
    bar->mapData = GM::ResourcesJsonToObj<MapData>(PathData::mapDatas[static_cast<size_t>(offer.first)]);
    bar->levelType = offer.second;
    InitSelectLevelBar(*bar);
  }

  if (SelectLevelBar* first = Bar1.get()) {
    // InitSelectLevelBar has already written the description and the events. The founding level
    // replaces both, while other kinds only get their suffix appended to the text.
    if (firstType == LevelType::foundState) {
      if (first->descText) first->descText->SetText(kFoundingBarDescription);
      first->gameEventKindList = {kFoundingBarEvent};
    } else if (first->descText) {
      first->descText->SetText(first->descText->text() + FirstBarDescriptionSuffix(firstType));
    }
  }
  if (profile->isIndependent) ShowRegionMap(standing);
}

void SelectLevelWindow::InitSelectLevelBar(SelectLevelBar& bar) {
  // Range gives 0 or 1, so both shops are equally likely. The shop is settled first because the
  // event draw below depends on it.
  bar.inn = qf::Random::Range(0, 2) == 1;
  if (bar.shopType) bar.shopType->SetText(bar.inn ? SelectLevelBar::kInn : SelectLevelBar::kSmithy);
  if (bar.nameText) bar.nameText->SetText(bar.mapData->name);
  if (bar.icon) bar.icon->SetSprite("Texture/Map/" + bar.mapData->spriteName);

  const GameEventRegistry& registry = GameEventRegistry::Instance();
  const BarEventDraw drawn = DrawBarEvents(bar.inn, [&registry](GameEventKind k) { return registry.HasClass(k); });
  bar.gameEventKindList = drawn.draw.drawn;
  bar.residueEventKindList = drawn.draw.residue;
  bar.propAwardInfo = drawn.draw.prop;
  // A bar without a prop leaves the window's copy alone, so it may still hold the first bar's prop
  // after both are filled.
  if (drawn.draw.prop) propAwardInfo = *drawn.draw.prop;
  // Only the first describedCount kinds reach the text: with three drawn and a count of two, the
  // third still goes into the level but is not named.
  const std::vector<GameEventKind> described(drawn.draw.drawn.begin(), drawn.draw.drawn.begin() + drawn.describedCount);
  if (bar.descText) bar.descText->SetText(DescribeGameEvents(described, PropName(*GM::Instance(), bar.propAwardInfo)));

  if (bar.bgButton) {
    SelectLevelBar* taken = &bar;
    bar.bgButton->onClick.AddListener([taken] { taken->OnTaken(); });
  }
}

void SelectLevelWindow::ShowRegionMap(const std::map<int, int>& standing) {
  for (SelectLevelBar* bar : {Bar1.get(), Bar2.get()}) {
    if (!bar || !bar->mapData || !bar->UniformityText) continue;
    const auto it = standing.find(bar->mapData->id);
    if (it == standing.end()) continue;
    bar->UniformityText->SetText("统一度：" + std::to_string(it->second));
    bar->UniformityText->gameObject()->SetActive(true);
  }
  if (RegionMap) RegionMap->SetActive(true);
  for (size_t i = 0; i < regionMapImags.size(); ++i) {
    qf::Image* image = regionMapImags[i].get();
    if (!image) continue;
    image->SetSprite("Texture/Map/Map" + std::to_string(i) + "Plate");
    // An image's position is its land's id: image 3 shows Map3Plate and takes the held colour when
    // standing has key 3, whatever degree is stored there.
    image->color = standing.count(static_cast<int>(i)) ? kHeldLandColor : kLandColor;
  }
}

}  // namespace game
