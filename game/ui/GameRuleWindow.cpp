#include "game/ui/GameRuleWindow.h"

#include "engine/core/Fields.h"

namespace game {

void GameRuleWindow::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("NextBtn", NextBtn);
  v("LastBtn", LastBtn);
  v("CloseBtn", CloseBtn);
  v("DescText", DescText);
}

}  // namespace game
