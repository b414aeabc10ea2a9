#pragma once
// The warning over an enemy before a special attack ("刺") or a super-armoured one ("霸").

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

class SpecialAttackTip : public qf::Component {
 public:
  // Set by the template.
  qf::Ref<qf::RectTransform> rectTransform;
  float targetHeight = 2.0f;
  qf::Ref<qf::Text> Text;

  // Filled at run time.
  qf::Ref<qf::GameObject> targetTransform;  // the enemy's node

  // Every frame: over the target, targetHeight above its position, as the main camera sees it;
  // hidden while that point is behind the camera.
  void Update() override;
  void Fields(qf::FieldVisitor& v) override;
};

}  // namespace game
