#pragma once
// The choice of props before a level starts.

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ui/ShopItem.h"

namespace game {

class PrepareWindow : public qf::Component {
 public:
  // Set by the template.
  qf::Ref<qf::Button> StartGameBtn;
  qf::Ref<qf::Button> UsePropBtn;
  qf::Ref<qf::Button> SkillBtn;
  qf::Ref<qf::Button> SettingBtn;
  qf::Ref<qf::GameObject> PropWindow;
  qf::Ref<qf::ToggleGroup> toggleGroup;
  qf::Ref<qf::Button> UseBtn;
  qf::Ref<qf::Button> ClosePropWindowBtn;
  qf::Ref<qf::GridLayoutGroup> GridLayoutGroup;

  // Filled at run time.
  // The chosen props' labels in the grid, by prop id; none until the prop panel is first opened.
  std::optional<std::map<int, qf::Ref<qf::Text>>> propIDTextDic;
  std::vector<std::pair<int, int>> ownedProp;  // prop id -> count
  std::vector<qf::Ref<ShopItem>> shopItems;
  qf::Ref<ShopItem> checkItem;

  void Fields(qf::FieldVisitor& v) override;
};

}  // namespace game
