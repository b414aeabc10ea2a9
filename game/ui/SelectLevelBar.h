#pragma once
// One level offered by the level selection: its land, its shop (the inn "客栈" or the smithy
// "铁匠铺"), its kind and its in-level events. Taking the bar sets the level's kind and land, opens
// its shop (which replaces the selection) and makes the bar's events the level's events.

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/world/AwardData.h"
#include "game/world/GameEventKind.h"
#include "game/world/LevelType.h"
#include "game/world/MapData.h"

namespace game {

class SelectLevelBar : public qf::Component {
 public:
  static constexpr const char* kInn = "客栈";
  static constexpr const char* kSmithy = "铁匠铺";

  // Set by the template.
  qf::Ref<qf::Text> descText;
  qf::Ref<qf::Text> shopType;
  qf::Ref<qf::Text> nameText;
  qf::Ref<qf::Button> bgButton;
  qf::Ref<qf::Image> icon;
  qf::Ref<qf::Text> UniformityText;

  // Filled at run time.
  std::optional<MapData> mapData;
  std::vector<GameEventKind> residueEventKindList;  // kinds still available to the bar
  std::vector<GameEventKind> gameEventKindList;     // kinds drawn, the hidden one included
  LevelType levelType = LevelType::normal;          // set as the level's kind when taken
  bool inn = true;                                  // the shop: the inn, else the smithy
  // The prop the bar's GetProp promises; each bar keeps the one its description names.
  std::optional<AwardInfo> propAwardInfo;

  // Taking the bar, in this order: the level's kind, its land, its shop, its events.
  void OnTaken();

  void Fields(qf::FieldVisitor& v) override;
};

}  // namespace game
