#pragma once
// The choice of the next level between two bars, with the region map.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/SelectLevelBar.h"
#include "game/world/AwardData.h"

namespace game {

class SelectLevelWindow : public qf::Component {
 public:
  // Set by the template.
  int level = 0;
  qf::Ref<qf::Text> levelText;
  qf::Ref<SelectLevelBar> Bar1;
  qf::Ref<SelectLevelBar> Bar2;
  std::vector<qf::Ref<qf::Image>> regionMapImags;
  qf::Ref<qf::GameObject> RegionMap;

  // Filled at run time.
  AwardInfo propAwardInfo;

  void Fields(qf::FieldVisitor& v) override;
};

}  // namespace game
