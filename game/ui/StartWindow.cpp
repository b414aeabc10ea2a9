#include "game/ui/StartWindow.h"

#include "engine/core/Fields.h"

namespace game {

void StartWindow::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("NewGameBtn", NewGameBtn);
  v("LoadGameBtn", LoadGameBtn);
  v("GameRuleBtn", GameRuleBtn);
  v("SettingBtn", SettingBtn);
}

}  // namespace game
