#pragma once
// Skills unlocked with skill points, in four grids by kind (passive, counter-attack, detect-attack,
// initiative). A locked skill can be unlocked ("技能点不够" when the points do not reach its price);
// an unlocked one can be taken off and used again. At most one initiative skill is in use: using
// or unlocking one takes the others off. Unlocking and using run the skill's catalogue action,
// which marks it in use in the profile and (with a player in the level) changes the player's
// moves at once; a player made later reads the skills in use from the profile.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ui/ShopItem.h"
#include "game/world/CharacterData.h"
#include "game/world/ItemData.h"

namespace game {

class SkillPointWindow : public qf::Component {
 public:
  // Set by the template.
  qf::Ref<qf::Button> CloseButton;
  qf::Ref<qf::Button> UnlockButton;
  qf::Ref<qf::Button> UseButton;
  qf::Ref<qf::Button> DischargeButton;
  qf::Ref<qf::ToggleGroup> toggleGroup;
  std::vector<qf::Ref<qf::GridLayoutGroup>> gridLayoutGroups;
  qf::Ref<qf::Text> SkillPointCountText;

  // Filled at run time.
  qf::Ref<ShopItem> checkItem;
  int skillPointCount = 0;
  std::shared_ptr<CharacterData> characterData;  // its unlockSkillIDic is edited in place
  std::vector<qf::Ref<ShopItem>> shopItems;      // one entry per skill, by id
  std::vector<SkillData> skillDatas;             // the skill catalogue, by id
  std::vector<int> unlockInitiativeSkillIDList;  // ids of the unlocked initiative skills

  // Set-up: the catalogue's entries in their grids, the buttons and the points.
  void Start() override;

  // A skill's toggle turned on.
  void OnSelect(ShopItem& entry);
  void OnUnlock();
  void OnUse();
  void OnUnuse();

  void Fields(qf::FieldVisitor& v) override;

 private:
  bool IsUnlocked(int id) const;
  bool IsInUse(int id) const;
  const SkillData* SelectedSkill() const;
  void TakeOffInitiativeSkills();
  void ShowUseButton(bool inUse);
  void RefreshPointsText();
};

}  // namespace game
