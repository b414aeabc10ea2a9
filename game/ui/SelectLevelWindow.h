#pragma once
// The choice of the next level between two bars on different lands. On every third level the
// first bar is special: the founding of the player's state, then occupation battles for lands not
// held, then defence battles once every land is held. After the state is founded the region map
// shows the lands held, and each bar on a held land shows its degree of unification.

#include <optional>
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
  AwardInfo propAwardInfo;  // the prop of the latest GetProp drawn by the window

  // Set-up: the level's number, the lands, kinds, shops and events of both bars, the region map.
  void Start() override;
  // Fills a bar for its land: its shop, name, picture and events, and its click.
  void InitSelectLevelBar(SelectLevelBar& bar);

  void Fields(qf::FieldVisitor& v) override;

 private:
  void ShowRegionMap(const std::map<int, int>& standing);
};

}  // namespace game
