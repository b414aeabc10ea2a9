#pragma once
// The title screen.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/world/CharacterData.h"

namespace game {

class StartWindow : public qf::Component {
 public:
  // Set by the template.
  qf::Ref<qf::Button> NewGameBtn;
  qf::Ref<qf::Button> LoadGameBtn;
  qf::Ref<qf::Button> GameRuleBtn;
  qf::Ref<qf::Button> SettingBtn;

  // Filled at run time.
  std::shared_ptr<CharacterData> fileCharacterData;  // the saved profile, or none

  void Fields(qf::FieldVisitor& v) override;
};

}  // namespace game
