#pragma once
// The last stop before a level: the props to use in it (chosen on the prop panel, any number of
// them), the skills, the settings, and the start.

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
  // The chosen props' labels in the grid, in the order chosen; none until the prop panel is first
  // opened.
  std::optional<std::vector<std::pair<int, qf::Ref<qf::Text>>>> propIDTextDic;
  std::vector<std::pair<int, int>> ownedProp;  // prop id -> count, copied from the profile
  std::vector<qf::Ref<ShopItem>> shopItems;
  qf::Ref<ShopItem> checkItem;

  // Set-up: connects the start, props, skills and settings buttons.
  void Start() override;
  // Shows the prop panel, building its entries the first time.
  void OnUsePropBtn();
  // The entry's toggle turned on: it becomes the entry the use button acts on.
  void OnSelect(ShopItem& entry);
  // Chooses the selected prop ("卸下" then takes it off again) or takes it off ("使用").
  void OnUse();
  void OnUnUse();
  // Starts the level with the chosen props (none at all when the prop panel was never opened).
  void OnStartGame();

  // The ids of the chosen props, in the order chosen.
  std::vector<int> ChosenPropIds() const;

  void Fields(qf::FieldVisitor& v) override;

 private:
  void BuildEntries();
  bool IsChosen(int id) const;
  void SetUseButton(bool chosen);
};

}  // namespace game
