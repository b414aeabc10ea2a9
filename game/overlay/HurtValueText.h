#pragma once
// A floating damage number under a lifebar's hurtTextBox: it rises 0.1 units every frame and is
// destroyed 2 s after its first frame. The owner sets its text and colour.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace game {

class HurtValueText : public qf::Component {
 public:
  static inline const std::string TemplatePath = "Prefab/HurtValueText";
  static constexpr float kRisePerFrame = 0.1f;
  static constexpr float kLifetime = 2.0f;

  qf::Ref<qf::RectTransform> rectTransform;  // taken on the first frame

  void Start() override;
  void Update() override;
  void Fields(qf::FieldVisitor& v) override;
};

}  // namespace game
