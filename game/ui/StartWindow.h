#pragma once
// The title screen: new game, load game (shown only when a profile is saved), rules and settings.
// The template places the column with the load button; without a saved profile the rules and
// settings buttons move up by one row into the load button's place (100 in a column of rows 100
// apart).

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/world/CharacterData.h"

namespace game {

class StartWindow : public qf::Component {
 public:
  // The shift when the template gives no load button to measure the row by.
  static constexpr float kShiftWithoutSave = 100.0f;

  // Set by the template.
  qf::Ref<qf::Button> NewGameBtn;
  qf::Ref<qf::Button> LoadGameBtn;
  qf::Ref<qf::Button> GameRuleBtn;
  qf::Ref<qf::Button> SettingBtn;

  // Filled at run time.
  std::shared_ptr<CharacterData> fileCharacterData;  // the saved profile, or none

  // Set-up: reads the saved profile and connects the buttons.
  void Start() override;
  // A new game from the initial profile; the hub opens.
  void OnNewGame();
  // The saved profile becomes the running game and its file is deleted (so it loads once); the
  // hub opens. Without a saved profile the message "无存档" opens and the title stays.
  void OnLoadGame();

  void Fields(qf::FieldVisitor& v) override;

 private:
  void Close();
};

}  // namespace game
