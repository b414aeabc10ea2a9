/*
 * Draws a character's health and balance by moving the anchors of two fills, and keeps the bar
 * over its character. Once registered, the GM's OnUpdate calls FllowTarget, which passes the point
 * above the target to FollowPoint and on to FloatOverWorldPoint. When the target is gone the bar
 * unregisters and destroys itself.
 */
#include "game/overlay/Lifebar.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Scene.h"
#include "game/core/GM.h"
#include "game/overlay/FloatingWidget.h"
#include "game/overlay/LifebarTarget.h"

namespace game {

namespace {

CallBack<> FollowHandler(Lifebar* bar) {
  // The cast picks the overload without parameters. Add and Remove both build their handler here
  // so that they name the same object and method.
  return CallBack<>(bar, static_cast<void (Lifebar::*)()>(&Lifebar::FllowTarget));
}

}  // namespace

void Lifebar::SetHealthFill(qf::RectTransform& fill, float hp, float mixHP) {
  // For example, 30 of 120 puts the right anchor at 0.25.
  const float fraction = mixHP > 0.0f ? hp / mixHP : 0.0f;
  fill.SetAnchorMax(qf::Vec2(fraction, fill.anchorMax().y));
}

void Lifebar::SetBalanceFill(qf::RectTransform& fill, float balance, float mixBalance) {
  // For example, 50 of 100 gives a half width of 0.25, so the fill spans 0.25 to 0.75.
  const float half = mixBalance > 0.0f ? balance / (2.0f * mixBalance) : 0.0f;
  fill.SetAnchors(qf::Vec2(0.5f - half, fill.anchorMin().y), qf::Vec2(0.5f + half, fill.anchorMax().y));
}

void Lifebar::DrawFills(const LifebarTarget& target) {
  if (healthValue_Rect) SetHealthFill(*healthValue_Rect, target.HP(), target.mixHP());
  if (balanceValue_Rect) SetBalanceFill(*balanceValue_Rect, target.balance(), target.mixBalance());
}

void Lifebar::FllowTarget() {
  if (!targetObj) {
    // Unregister first, so that OnUpdate does not call this bar again; the later call from
    // OnDestroy then finds registered_ false and returns.
    StopFollowing();
    gameObject()->scene().Destroy(gameObject());
    return;
  }
  FollowPoint(targetObj->transform().position() + qf::Vec3(0.0f, tarHeight, 0.0f));
}

void Lifebar::FllowTarget(LifebarTarget& character) {
  qf::GameObject* object = character.lifebarTargetObject();
  if (!object) return;
  FollowPoint(object->transform().position() + qf::Vec3(0.0f, character.characterHeight(), 0.0f));
}

void Lifebar::FollowPoint(const qf::Vec3& world) {
  myWorldPosition = world;
  FloatOverWorldPoint(rectTransform ? *rectTransform : qf::RectOf(*gameObject()), world);
}

void Lifebar::FollowThroughGameManager() {
  // Keeps a second call from adding the handler twice, which would leave one behind after a single
  // Remove.
  if (registered_) return;
  GM::Instance()->OnUpdate.Add(FollowHandler(this));
  registered_ = true;
}

void Lifebar::StopFollowing() {
  if (!registered_) return;
  registered_ = false;
  if (GM* gm = GM::Existing()) gm->OnUpdate.Remove(FollowHandler(this));
}

void Lifebar::ShowTip(const std::string& str) {
  if (tipText) tipText->SetText(str);
  ShowTip();
}

void Lifebar::ShowTip() {
  if (tip) tip->SetActive(true);
}

void Lifebar::HideTip() {
  if (tip) tip->SetActive(false);
}

void Lifebar::OnDestroy() {
  StopFollowing();
}

void Lifebar::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("tarHeight", tarHeight);
  v("rectTransform", rectTransform);
  v("tip", tip);
  v("healthValue_Rect", healthValue_Rect);
  v("balanceValue_Rect", balanceValue_Rect);
  v("hurtTextBox", hurtTextBox);
  v("tipText", tipText);
}

}  // namespace game
