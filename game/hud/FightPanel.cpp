/*
 * Connects the fight HUD to the game, turning buttons into bus broadcasts or window calls, and
 * game state into texts, fills and bars. Start runs Setup, which fetches the player first and then
 * wires controls, listeners and the skill button. The dodge gauge is shown on each refresh and
 * hidden again by a timed routine, while timing bars take the lowest free slot and stack
 * downwards. OnDestroy withdraws the HUD registration and both bus listeners, since all three
 * refer to this panel.
 */
#include "game/hud/FightPanel.h"

#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/UiTweens.h"
#include "game/combat/PlayerO.h"
#include "game/core/EventCenter.h"
#include "game/core/GM.h"
#include "game/core/PathData.h"
#include "game/hud/MiniMap.h"
#include "game/world/SkillCatalogue.h"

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

void FightPanel::Awake() {
  // The handle must be kept, as OnDestroy resets it to end the registration with GM's providers.
  hudRegistration_ = GM::Instance()->providers.Register<PlayerHud>(*this);
}

void FightPanel::Start() {
  Setup();
}

void FightPanel::Setup() {
  GM& gm = *GM::Instance();
  // Must come first: RefreshZhenQiCountText and SetupLifebar read playerO and return early when it
  // is empty, which would leave the player's values off the HUD.
  playerO = gm.playerO;
  RefreshZhenQiCountText();
  ConnectButtons();
  ConnectRotateArea();
  EventCenter::AddListener(EventName::dead, CallBack<>(this, &FightPanel::ShowResurgenceBtn));
  // The minimap builds itself on the node as its first frame begins; a hidden node (the HUD of a
  // hand-placed test level) keeps it unbuilt.
  if (MiniMapObj) MiniMap = MiniMapObj->AddComponent<game::MiniMap>();

  const std::shared_ptr<CharacterData> profile = gm.GetCharacterData();
  if (profile && !profile->unlockSkillIDic.empty()) {
    // A catalogue that cannot be loaded gives an empty list, so each id is then out of range and
    // the skill button stays unconnected.
    const std::optional<std::string> text = qf::ResourceStore::Instance().LoadText(PathData::AllSkillDataPath);
    const std::vector<SkillData> catalogue = text ? ParseSkillCatalogue(*text) : std::vector<SkillData>{};
    for (const auto& [id, unlocked] : profile->unlockSkillIDic) {
      // Ids outside the catalogue come from a damaged profile: skipped, not read past the end.
      if (!unlocked || id < 0 || static_cast<size_t>(id) >= catalogue.size()) continue;
      const SkillData& skill = catalogue[static_cast<size_t>(id)];
      if (skill.skillKind != SkillKind::initiative) continue;
      InitInitiativeSkillBtn(skill);
      // There is one button, so each initiative skill replaces the one before; with two unlocked,
      // the later in the dictionary's order remains.
      initiativeSkillData = skill;
      if (InitiativeSkillConsumptionTxt) InitiativeSkillConsumptionTxt->SetText(std::to_string(skill.consumption));
    }
  }

  EventCenter::AddListener(EventName::killed, CallBack<Character*>(this, &FightPanel::OnKill));
  if (KillCountText) KillCountText->SetText("击败：0");
  RestartDodgeGaugeHide();
  SetupLifebar();
}

void FightPanel::ConnectButtons() {
  if (DodgeBtn) DodgeBtn->onClick.AddListener([this] { OnClickDodgeBtn(); });
  if (SettingBtn) SettingBtn->onClick.AddListener([this] { OnSettingBtn(); });
  for (ChangAn* control : {HorizontalChangAn.get(), VerticalChangAn.get()}) {
    // onPointDown holds a single receiver, so this assignment replaces what was there, unlike the
    // AddListener calls around it.
    if (control) control->onPointDown = [this](ChangAn* pressed) { OnChangAn(pressed); };
  }
  if (JumpBtn) JumpBtn->onClick.AddListener([this] { OnJumpBtn(); });
  if (BlockBtn) {
    BlockBtn->onPress.AddListener([this] { OnBlockBtn(true); });
    BlockBtn->onRelease.AddListener([this] { OnBlockBtn(false); });
  }
  if (BagBtn) BagBtn->onClick.AddListener([this] { OnBagBtn(); });
  if (ResurgenceBtn) ResurgenceBtn->onClick.AddListener([this] { OnClickResurgenceBtn(); });
}

void FightPanel::ConnectRotateArea() {
  // The transparent right half of the panel turns the camera while pressed.
  qf::Transform* area = transform().Find("RotateArea");
  if (!area || !rocker) return;
  qf::GameObject* node = area->gameObject();
  // An EventTrigger already on the node is reused. The handlers capture a Ref to the joystick and
  // test it on each call; they do not use the panel itself.
  auto* trigger = node->GetComponent<qf::EventTrigger>();
  if (!trigger) trigger = node->AddComponent<qf::EventTrigger>();
  qf::Ref<Rocker> joystick = rocker;
  trigger->onPointerDown.AddListener([joystick](bool down) {
    if (joystick) joystick->OnPonitDown(down);
  });
  trigger->onPointerUp.AddListener([joystick](bool down) {
    if (joystick) joystick->OnPonitDown(down);
  });
}

// Gives the player his life bar and the box for hurt texts. The fill is set from his present HP
// before the bar is handed over; a missing HurtTextBox is passed on as null.
void FightPanel::SetupLifebar() {
  if (!lifebar) return;
  if (lifebar->balanceValue_Rect) {
    // The balance fill grows from the centre outwards.
    lifebar->balanceValue_Rect->SetAnchors(qf::Vec2(0.5f, 0.0f), qf::Vec2(0.5f, 1.0f));
    lifebar->balanceValue_Rect->SetAnchoredPosition(qf::Vec2(0.0f));
  }
  qf::Transform* box = lifebar->transform().Find("HurtTextBox");
  qf::RectTransform* hurtTextBox = box ? box->gameObject()->GetComponent<qf::RectTransform>() : nullptr;
  PlayerO* player = playerO.get();
  if (!player) return;
  if (lifebar->healthValue_Rect) Lifebar::SetHealthFill(*lifebar->healthValue_Rect, player->HP, player->mixHP);
  player->lifebar = lifebar;
  player->hurtTextBox = hurtTextBox;
}

void FightPanel::OnDestroy() {
  hudRegistration_.Reset();
  EventCenter::RemoveListener(EventName::dead, CallBack<>(this, &FightPanel::ShowResurgenceBtn));
  EventCenter::RemoveListener(EventName::killed, CallBack<Character*>(this, &FightPanel::OnKill));
}

void FightPanel::OnClickDodgeBtn() {
  EventCenter::Broadcast(EventName::dodge);
}

void FightPanel::OnBlockBtn(bool press) {
  EventCenter::Broadcast<bool>(EventName::block, press);
}

void FightPanel::OnJumpBtn() {
  EventCenter::Broadcast(EventName::jump);
}

void FightPanel::OnInitiativeSkillBtn() {
  // Without a skill behind the button there is nothing to release.
  if (!initiativeSkillData) return;
  EventCenter::Broadcast<int>(EventName::ReleaseInitiativeSkill, initiativeSkillData->consumption);
}

void FightPanel::OnSettingBtn() {
  GM::Instance()->Windows().OpenSettingWindow();
}

void FightPanel::OnChangAn(ChangAn* changAn) {
  EventCenter::Broadcast<HoldAttackControl*>(EventName::Attck1BtnDown, changAn);
}

void FightPanel::OnBagBtn() {
  GM::Instance()->Windows().OpenBagWindow();
}

void FightPanel::OnClickResurgenceBtn() {
  if (playerO) playerO->Resurgence();
  if (ResurgenceBtn) ResurgenceBtn->gameObject()->SetActive(false);
}

// Runs on the dead event. It opens the death window and leaves ResurgenceBtn as it is.
void FightPanel::ShowResurgenceBtn() {
  GM::Instance()->Windows().OpenPlayerDeadWindow();
}

// The panel keeps no count of its own: the text shows what playerKillCount holds at the time of
// the broadcast.
void FightPanel::OnKill(Character* /*character*/) {
  if (KillCountText) KillCountText->SetText("击败：" + std::to_string(GM::Instance()->playerKillCount));
}

void FightPanel::RefreshZhenQiCountText() {
  if (!playerO || !ZhenQiCountTxt) return;
  ZhenQiCountTxt->SetText("气：" + std::to_string(playerO->ZhenQi) + " / " + std::to_string(playerO->ZhenQiMix));
}

void FightPanel::InitInitiativeSkillBtn(const SkillData& skillData) {
  if (!InitiativeSkillBtn) return;
  // Setup may come here for several skills. Clearing first keeps one handler, so a click
  // broadcasts the release once.
  InitiativeSkillBtn->onClick.RemoveAllListeners();
  InitiativeSkillBtn->onClick.AddListener([this] { OnInitiativeSkillBtn(); });
  InitiativeSkillBtn->gameObject()->SetActive(true);
  qf::Transform& button = InitiativeSkillBtn->transform();
  if (button.childCount() == 0) return;
  if (auto* label = button.GetChild(0)->gameObject()->GetComponent<qf::Text>()) label->SetText(skillData.name);
}

// Shows the gauge and restarts its hiding delay, so it stays visible while refreshes keep
// arriving. A current value of 30 with a maximum of 120 fills 0.25.
void FightPanel::RefreshdDdgeEvergyImg(float dodgeEvergyCurrent, float dodgeEvergyMax) {
  if (!dodgeEvergyImg) return;
  // A zero maximum would give no meaningful fill: shown empty.
  dodgeEvergyImg->SetFillAmount(dodgeEvergyMax > 0.0f ? dodgeEvergyCurrent / dodgeEvergyMax : 0.0f);
  dodgeEvergyImg->gameObject()->SetActive(true);
  RestartDodgeGaugeHide();
}

void FightPanel::SetDodgeEvergyFill(float fill) {
  if (dodgeEvergyImg) dodgeEvergyImg->SetFillAmount(fill);
}

void FightPanel::RestartDodgeGaugeHide() {
  // The old timer must be stopped, or it would hide a gauge that has just been refreshed.
  if (hideDodgeGaugeRoutine) StopRoutine(hideDodgeGaugeRoutine);
  qf::Ref<qf::Image> gauge = dodgeEvergyImg;
  // The image is passed as a parameter, which the coroutine copies into its own frame. A capture
  // would live in the temporary lambda and be gone when the routine resumes after the wait.
  hideDodgeGaugeRoutine = StartRoutine([](qf::Ref<qf::Image> image) -> qf::Routine {
    co_await qf::WaitForSeconds{kDodgeGaugeShowSeconds};
    if (image) image->gameObject()->SetActive(false);
  }(gauge));
}

// Shakes the skill button sideways: four moves of 0.2 s, 0.8 s in all, ending on x0. A call during
// a shake is dropped, because x0 would then be read away from the resting place and the button
// would drift.
void FightPanel::OnZhenQiUnenough() {
  const bool running = dwSequence && dwSequence->IsActive();
  qf::log::Info(std::string("dwSequence.IsActive(): ") + (running ? "true" : "false"));
  if (running || !InitiativeSkillBtn) return;
  auto* button = InitiativeSkillBtn->GetComponent<qf::RectTransform>();
  if (!button) return;
  const float x0 = button->anchoredPosition().x;
  dwSequence = qf::tween::NewSequence();
  for (float x : {x0 + 5.0f, x0 - 5.0f, x0 + 5.0f, x0}) dwSequence->Append(qf::tween::AnchorPosX(*button, x, 0.2f));
}

// Finds the lowest unused slot: with 0, 1 and 3 in use it gives 2. With no gap below the largest
// key, as for 0 and 1, the size is the next slot, here 2. This relies on keys not being negative.
int FightPanel::FreeTimingBarSlot(const std::map<int, qf::Ref<qf::RectTransform>>& inUse) {
  if (inUse.empty()) return 0;
  const int largest = inUse.rbegin()->first;
  for (int slot = 0; slot < largest; ++slot) {
    if (!inUse.contains(slot)) return slot;
  }
  return static_cast<int>(inUse.size());
}

int FightPanel::CreateTimingBar(const qf::Vec4& color) {
  qf::Scene& scene = gameObject()->scene();
  qf::GameObject* bar = scene.CreateObject("TimingBar", &transform());
  auto* barRect = bar->AddComponent<qf::RectTransform>();
  barRect->SetAnchors(qf::Vec2(0.0f, 1.0f), qf::Vec2(0.0f, 1.0f));
  barRect->SetSizeDelta(qf::Vec2(160.0f, 15.0f));

  qf::GameObject* fill = scene.CreateObject("Fill", &bar->transform());
  auto* fillRect = fill->AddComponent<qf::RectTransform>();
  fillRect->SetAnchors(qf::Vec2(0.0f), qf::Vec2(1.0f));
  fillRect->SetOffsetMin(qf::Vec2(0.0f));
  fillRect->SetOffsetMax(qf::Vec2(0.0f));
  fill->AddComponent<qf::Image>()->color = color;

  const int slot = FreeTimingBarSlot(propTimingBarDic);
  // Slots are 15 apart, the height of a bar, so bars stack without gaps: slot 0 lies at -120, slot
  // 2 at -150.
  barRect->SetAnchoredPosition(qf::Vec2(240.0f, -15.0f * static_cast<float>(slot) - 120.0f));
  // The map keeps the fill's rect, not the bar's, and the returned slot is its key.
  propTimingBarDic[slot] = fillRect;
  return slot;
}

void FightPanel::OnTest(bool a) {
  qf::log::Info(a ? "检测到按下" : "检测到松开");
}

}  // namespace game
