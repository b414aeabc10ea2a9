/*
 * Hands the HUD's template-set controls to the field visitor by name. Members filled at run time,
 * such as the minimap component, the skill data and the timing bars, are not visited, so a
 * template cannot supply them.
 */
#include "game/ui/FightPanel.h"

#include "engine/core/Fields.h"

namespace game {

void FightPanel::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("HorizontalChangAn", HorizontalChangAn);
  v("VerticalChangAn", VerticalChangAn);
  v("DodgeBtn", DodgeBtn);
  v("BlockBtn", BlockBtn);
  v("ResurgenceBtn", ResurgenceBtn);
  v("MiniMapObj", MiniMapObj);
  v("rocker", rocker);
  v("BagBtn", BagBtn);
  v("JumpBtn", JumpBtn);
  v("InitiativeSkillBtn", InitiativeSkillBtn);
  v("SettingBtn", SettingBtn);
  v("InitiativeSkillConsumptionTxt", InitiativeSkillConsumptionTxt);
  v("KillCountText", KillCountText);
  v("dodgeEvergyImg", dodgeEvergyImg);
  v("lifebar", lifebar);
  v("ZhenQiCountTxt", ZhenQiCountTxt);
}

}  // namespace game
