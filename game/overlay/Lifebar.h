#pragma once
// A character's lifebar: a health fill, a balance fill and a box for floating damage numbers.
// Floating bars live under "Canvas/Lifebars" and follow their character through the main camera
// while registered with GM.OnUpdate; the player's bar is a fixed part of the battle HUD.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

class LifebarTarget;

class Lifebar : public qf::Component {
 public:
  static inline const std::string TemplatePath = "Prefab/UI/Lifebar";

  qf::Ref<qf::GameObject> targetObj;  // the character followed (set at run time)
  float tarHeight = 1.0f;
  qf::Vec3 myWorldPosition{0.0f};
  qf::Ref<qf::RectTransform> rectTransform;
  qf::Ref<qf::GameObject> tip;  // label over the bar, hidden by default
  qf::Ref<qf::RectTransform> healthValue_Rect;
  qf::Ref<qf::RectTransform> balanceValue_Rect;
  qf::Ref<qf::RectTransform> hurtTextBox;  // parent of floating damage numbers
  qf::Ref<qf::Text> tipText;

  // Health: the right anchor is hp / mixHP, the left stays at 0. A maximum of 0 shows empty.
  static void SetHealthFill(qf::RectTransform& fill, float hp, float mixHP);
  // Balance: anchors 0.5 -+ b / (2m), growing from the centre; empty at 0, edge to edge at m.
  static void SetBalanceFill(qf::RectTransform& fill, float balance, float mixBalance);
  // Both fills from the character's values.
  void DrawFills(const LifebarTarget& target);

  // Per-frame follow of targetObj (hidden while the point above it is behind the camera);
  // destroys the bar (and unregisters it) once the target is gone.
  void FllowTarget();
  // The same for a given character at its height.
  void FllowTarget(LifebarTarget& character);

  // Registers FllowTarget() with GM.OnUpdate; the bar unregisters itself when it is destroyed.
  void FollowThroughGameManager();
  void StopFollowing();

  void ShowTip(const std::string& str);
  void ShowTip();
  void HideTip();

  void OnDestroy() override;
  void Fields(qf::FieldVisitor& v) override;

 private:
  void FollowPoint(const qf::Vec3& world);
  bool registered_ = false;
};

}  // namespace game
