#pragma once
// The battle HUD: joystick, the two press-and-hold attack controls, dodge, block, jump, skill
// and setting buttons, the kill and inner-energy counters, the dodge gauge, the player's lifebar
// and the node that carries the minimap.

#include <map>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/ChangAn.h"
#include "game/ui/Lifebar.h"
#include "game/ui/Rocker.h"
#include "game/world/ItemData.h"

namespace game {

class MiniMap;
class PlayerO;

class FightPanel : public qf::Component {
 public:
  // Set by the template.
  qf::Ref<ChangAn> HorizontalChangAn;
  qf::Ref<ChangAn> VerticalChangAn;
  qf::Ref<qf::Button> DodgeBtn;
  qf::Ref<qf::Button> BlockBtn;
  qf::Ref<qf::Button> ResurgenceBtn;
  qf::Ref<qf::GameObject> MiniMapObj;
  qf::Ref<Rocker> rocker;
  qf::Ref<qf::Button> BagBtn;
  qf::Ref<qf::Button> JumpBtn;
  qf::Ref<qf::Button> InitiativeSkillBtn;
  qf::Ref<qf::Button> SettingBtn;
  qf::Ref<qf::Text> InitiativeSkillConsumptionTxt;
  qf::Ref<qf::Text> KillCountText;
  qf::Ref<qf::Image> dodgeEvergyImg;
  qf::Ref<Lifebar> lifebar;
  qf::Ref<qf::Text> ZhenQiCountTxt;

  // Filled at run time.
  qf::Ref<game::MiniMap> MiniMap;  // added to MiniMapObj by the panel's set-up
  qf::Ref<PlayerO> playerO;
  std::optional<SkillData> initiativeSkillData;
  std::shared_ptr<qf::Sequence> dwSequence;                    // the running shake of the skill button
  std::map<int, qf::Ref<qf::RectTransform>> propTimingBarDic;  // slot -> the bar's coloured fill
  qf::RoutineHandle hideDodgeGaugeRoutine;

  void Fields(qf::FieldVisitor& v) override;
};

}  // namespace game
