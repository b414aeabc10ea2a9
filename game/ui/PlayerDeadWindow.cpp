/*
 * Offers a revive or the end of the run when the player dies. Start decides from the shared
 * counters which choices appear, and each button's handler finishes by destroying the window.
 */
#include "game/ui/PlayerDeadWindow.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EventCenter.h"
#include "game/core/GM.h"
#include "game/core/PlayerResurgence.h"
#include "game/ui/UIManager.h"

namespace game {

void PlayerDeadWindow::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("ResurgenceBtn", ResurgenceBtn);
  v("OverBtn", OverBtn);
  v("ResurgenceText", ResurgenceText);
}

// Counts of 0 used and 2 left allow a revive; 1 used and 2 left, or 0 used and 0 left, do not.
bool PlayerDeadWindow::CanRevive(int alreadyResurgenceCount, int ResurgenceChangeCount) {
  return alreadyResurgenceCount <= 0 && ResurgenceChangeCount > 0;
}

// May return null; both callers then treat a revive as not allowed.
PlayerResurgence* PlayerDeadWindow::Counters() {
  return GM::Instance()->providers.Find<PlayerResurgence>();
}

void PlayerDeadWindow::Start() {
  PlayerResurgence* counters = Counters();
  const bool revive = counters && CanRevive(counters->alreadyResurgenceCount(), counters->ResurgenceChangeCount());
  if (ResurgenceBtn) {
    ResurgenceBtn->gameObject()->SetActive(revive);
    if (revive) ResurgenceBtn->onClick.AddListener([this] { OnResurgenceBtn(); });
  }
  // The line promising a revive goes with the button, and giving up takes the middle.
  if (ResurgenceText) ResurgenceText->gameObject()->SetActive(revive);
  if (!revive && OverBtn) {
    qf::RectTransform& rect = qf::RectOf(*OverBtn->gameObject());
    // Only x changes, so a button at (180, -90) moves to (0, -90).
    rect.SetAnchoredPosition(qf::Vec2(0.0f, rect.anchoredPosition().y));
  }
  if (OverBtn) OverBtn->onClick.AddListener([this] { OnOverBtn(); });
}

void PlayerDeadWindow::OnResurgenceBtn() {
  PlayerResurgence* counters = Counters();
  // Checked again at the click, so a second call finds one revive used and changes nothing.
  if (!counters || !CanRevive(counters->alreadyResurgenceCount(), counters->ResurgenceChangeCount())) return;
  // Both counters are updated before the broadcast, so listeners to the event already see the
  // revive as spent.
  counters->ResurgenceChangeCount() -= 1;
  counters->alreadyResurgenceCount() += 1;
  EventCenter::Broadcast(EventName::resurgence);
  gameObject()->scene().Destroy(gameObject());
}

void PlayerDeadWindow::OnOverBtn() {
  GM& gm = *GM::Instance();
  gm.CleanSence();
  gm.OverThisGame();
  UIManager::uIManager->OpenStartWindow();
  gameObject()->scene().Destroy(gameObject());
}

}  // namespace game
