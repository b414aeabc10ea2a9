#pragma once
// The everyday life of a villager: while the component is enabled, its satiation and fatigue run
// down by the frame time from 5; at 0.2 or less the villager eats (the animator's bool "eat" for
// 1.5 s) and is full again, then, at 0.2 or less fatigue, sleeps (bool "sleep" for 1.5 s) and is
// rested again. Starting from 5 both together, it eats and sleeps about every 4.8 s. Enabling the
// component again starts from 5 with a new tick.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace qf {
class Animator;
}

namespace game {

class Villager : public qf::Component {
 public:
  static constexpr float kDefaultSatiation = 5.0f;
  static constexpr float kDefaultFatigue = 5.0f;
  static constexpr float kMinSatiation = 0.2f;
  static constexpr float kMinFatigue = 0.2f;
  // Seconds the eating and the sleeping animation bools stay on.
  static constexpr float kActionSeconds = 1.5f;

  float mSatiation = kDefaultSatiation;
  float mFatigue = kDefaultFatigue;
  qf::Ref<qf::Animator> animator;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Fields(qf::FieldVisitor& v) override;

 private:
  qf::Routine Tick();
  qf::Routine Eat();
  qf::Routine Sleep();
  void SetAnimatorBool(const char* name, bool value);
  qf::RoutineHandle tick_;
};

}  // namespace game
