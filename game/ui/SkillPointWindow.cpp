#include "game/ui/SkillPointWindow.h"

#include "engine/core/Fields.h"

namespace game {

void SkillPointWindow::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("CloseButton", CloseButton);
  v("UnlockButton", UnlockButton);
  v("UseButton", UseButton);
  v("DischargeButton", DischargeButton);
  v("toggleGroup", toggleGroup);
  v("gridLayoutGroups", gridLayoutGroups);
  v("SkillPointCountText", SkillPointCountText);
}

}  // namespace game
