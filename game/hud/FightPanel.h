#pragma once
// The battle HUD: joystick, the two press-and-hold attack controls, dodge, block, jump, skill
// and setting buttons, the kill and inner-energy counters, the dodge gauge, the player's lifebar
// and the node that carries the minimap.

#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/hud/ChangAn.h"
#include "game/hud/Rocker.h"
#include "game/overlay/Lifebar.h"
#include "game/world/ItemData.h"

namespace game {

class Character;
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

  static constexpr float kDodgeGaugeShowSeconds = 4.0f;

  void Start() override;
  void OnDestroy() override;

  // Button handlers: each tells the rest of the game on the event bus.
  void OnClickDodgeBtn();
  void OnBlockBtn(bool press);
  void OnJumpBtn();
  void OnInitiativeSkillBtn();
  void OnSettingBtn();
  void OnChangAn(ChangAn* changAn);
  void OnBagBtn();
  void OnClickResurgenceBtn();

  // Called by the player.
  void RefreshZhenQiCountText();
  void InitInitiativeSkillBtn(const SkillData& skillData);
  void RefreshdDdgeEvergyImg(float dodgeEvergyCurrent, float dodgeEvergyMax);
  // Shakes the skill button: the player lacks inner energy for the skill. A running shake is not
  // restarted.
  void OnZhenQiUnenough();
  // A new timing bar of a prop in effect, in the lowest free slot; returns the slot. The prop
  // shrinks the bar's fill (propTimingBarDic[slot]) and removes the bar at its end.
  int CreateTimingBar(const qf::Vec4& color);
  // The slot a new timing bar takes, given the slots in use.
  static int FreeTimingBarSlot(const std::map<int, qf::Ref<qf::RectTransform>>& inUse);
  // Debug hook: logs a press (true) or a release (false).
  void OnTest(bool a);

  // Bus listeners.
  void ShowResurgenceBtn();
  void OnKill(Character* character);

  void Fields(qf::FieldVisitor& v) override;

 private:
  void Setup();
  void ConnectButtons();
  void ConnectRotateArea();
  void SetupLifebar();
  void RestartDodgeGaugeHide();
  static void SeamMissing(std::string_view step);
};

}  // namespace game
