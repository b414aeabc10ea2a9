/*
 * Runs a prop's effect for a limited time as a routine on the player. Init either restarts a
 * running prop of the same class or lists this one and starts Run, which calls Begin, ticks the
 * time down, then calls Expire and OnEnd. OnEnd is also the way out when a prop is ended early; in
 * that case Expire is not called, so what must be undone in both cases belongs in Finish.
 */
#include "game/items/TimedProps.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/PlayerC.h"
#include "game/combat/PlayerHud.h"
#include "game/combat/PlayerO.h"
#include "game/core/GM.h"
#include "game/hud/FightPanel.h"

namespace game {

namespace {

// The battle HUD that is open, if any.
FightPanel* OpenFightPanel() {
  // The cast gives null for a PlayerHud that is not a FightPanel; callers then work without a bar.
  return dynamic_cast<FightPanel*>(GM::Instance()->providers.Find<PlayerHud>());
}

}  // namespace

void TimedProp::Init() {
  PlayerO* player = GM::Instance()->playerO.get();
  if (!player) {
    qf::log::Warning(className() + ": there is no player of a level to use it on; it is not used");
    return;
  }
  Init(*player);
}

void TimedProp::Init(PlayerC& player) {
  for (const std::shared_ptr<PropBase>& inEffect : GM::Instance()->usingPropList) {
    if (!inEffect || inEffect.get() == this) continue;
    PropBase& other = *inEffect;
    // Exact dynamic types are compared, so a Dagger restarts a Dagger but not a Liquor, and the
    // static_cast below is valid. This prop returns before Prop::Init and is never listed.
    if (typeid(other) == typeid(*this)) {
      ReInit(static_cast<TimedProp&>(other));
      return;
    }
  }
  // The times and player_ must be set before the routine starts, because Run reads them.
  durationtTime = durationtTime0 = seconds_;
  player_ = &player;
  Prop::Init();
  timer_ = player.StartRoutine(Run(std::static_pointer_cast<TimedProp>(shared_from_this())));
  // A player that cannot run routines (not active) gets nothing: the prop ends at once.
  if (!timer_) OnEnd();
}

void TimedProp::ReInit(TimedProp& running) {
  running.durationtTime = running.durationtTime0;
  // Redraws the bar now instead of at the next tick.
  running.ShowTimeLeft();
}

qf::Routine TimedProp::Run(std::shared_ptr<TimedProp> self) {
  // `self` keeps the prop alive for as long as its timer runs.
  panel_ = OpenFightPanel();
  Begin(*player_, panel_.get());
  if (FightPanel* panel = panel_.get()) index = panel->CreateTimingBar(BarColor());
  while (self->durationtTime > 0.0f) {
    co_await qf::WaitForSeconds{kTickSeconds};
    durationtTime -= kTickSeconds;
    ShowTimeLeft();
  }
  // Cleared first, so that OnEnd does not try to stop the routine it is being called from.
  timer_ = {};
  if (PlayerC* player = player_.get()) Expire(*player);
  OnEnd();
}

void TimedProp::ShowTimeLeft() {
  FightPanel* panel = panel_.get();
  if (!panel || durationtTime0 <= 0.0f) return;
  const auto bar = panel->propTimingBarDic.find(index);
  if (bar == panel->propTimingBarDic.end() || !bar->second) return;
  // With 22.5 of 30 seconds left the fill ends at 0.75 of its frame.
  bar->second->SetAnchorMax(qf::Vec2(std::max(0.0f, durationtTime / durationtTime0), 1.0f));
}

void TimedProp::RemoveBar() {
  FightPanel* panel = panel_.get();
  if (!panel || index < 0) return;
  const auto bar = panel->propTimingBarDic.find(index);
  if (bar != panel->propTimingBarDic.end()) {
    if (qf::RectTransform* fill = bar->second.get()) {
      // The dictionary holds the fill; destroying its parent, the frame, removes the whole bar.
      if (qf::Transform* frame = fill->transform().parent()) panel->gameObject()->scene().Destroy(frame->gameObject());
    }
    panel->propTimingBarDic.erase(bar);
  }
  index = -1;
}

void TimedProp::OnEnd() {
  // Stopping the routine and leaving the list may both release owners of this prop, while
  // RemoveBar and Finish still need it.
  const std::shared_ptr<Prop> keepAlive = weak_from_this().lock();
  if (timer_) {
    if (PlayerC* player = player_.get()) player->StopRoutine(timer_);
    timer_ = {};
  }
  Prop::OnEnd();
  RemoveBar();
  Finish();
}

void Dagger::Begin(PlayerC& player, FightPanel* /*panel*/) {
  // The amount is stored, not halved later: 12 becomes 24, and if 1 point is gained meanwhile,
  // expiry leaves 25 - 12 = 13.
  changeAttack = player.sumAttack;
  player.sumAttack += changeAttack;
}

void Dagger::Expire(PlayerC& player) {
  player.sumAttack -= changeAttack;
}

void Liquor::Begin(PlayerC& /*player*/, FightPanel* panel) {
  if (!panel || !panel->initiativeSkillData) return;
  // Saved before the cost is overwritten with 0, for Finish to put back.
  consumption = panel->initiativeSkillData->consumption;
  skillPanel_ = panel;
  SetSkillCost(*panel, 0);
}

void Liquor::Finish() {
  // Null unless Begin changed a skill, so a prop that never began restores nothing.
  FightPanel* panel = skillPanel_.get();
  skillPanel_ = nullptr;
  if (panel && panel->initiativeSkillData) SetSkillCost(*panel, consumption);
}

void Liquor::SetSkillCost(FightPanel& panel, int cost) {
  panel.initiativeSkillData->consumption = cost;
  if (panel.InitiativeSkillConsumptionTxt) panel.InitiativeSkillConsumptionTxt->SetText(std::to_string(cost));
}

}  // namespace game
