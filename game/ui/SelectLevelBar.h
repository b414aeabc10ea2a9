#pragma once
// One level offered by the level selection: land, shop and in-level events.

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/world/GameEventKind.h"
#include "game/world/MapData.h"

namespace game {

class SelectLevelBar : public qf::Component {
 public:
  // Set by the template.
  qf::Ref<qf::Text> descText;
  qf::Ref<qf::Text> shopType;
  qf::Ref<qf::Text> nameText;
  qf::Ref<qf::Button> bgButton;
  qf::Ref<qf::Image> icon;
  qf::Ref<qf::Text> UniformityText;

  // Filled at run time.
  std::optional<MapData> mapData;
  std::vector<GameEventKind> residueEventKindList;
  std::vector<GameEventKind> gameEventKindList;

  void Fields(qf::FieldVisitor& v) override;
};

}  // namespace game
