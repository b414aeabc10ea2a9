#pragma once
// The hub between levels, with its confirmation panel.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/world/CharacterData.h"

namespace game {

class PrepareSelectLevelWindow : public qf::Component {
 public:
  // Set by the template.
  qf::Ref<qf::Button> SelectLevelBtn;
  qf::Ref<qf::Button> SkillBtn;
  qf::Ref<qf::Button> SaveBtn;
  qf::Ref<qf::Button> OverBtn;
  qf::Ref<qf::Text> IronCountText;
  qf::Ref<qf::Text> MoneyText;
  qf::Ref<qf::GameObject> ConfirmWindow;
  qf::Ref<qf::Button> ConfirmBtn;
  qf::Ref<qf::Button> CancelBtn;
  qf::Ref<qf::Text> ConfirmTxt;

  // Filled at run time.
  std::shared_ptr<CharacterData> characterData;

  void Fields(qf::FieldVisitor& v) override;
};

}  // namespace game
