#pragma once
// A trigger volume on an enemy that knows whether the player is inside it.

#include "engine/core/Component.h"

namespace qf {
class Collider;
}

namespace game {

class EnemyRangeDetection : public qf::Component {
 public:
  bool isOnTriggerStay = false;  // the player is inside

  void OnTriggerEnter(qf::Collider* other) override;
  void OnTriggerStay(qf::Collider* other) override;
  void OnTriggerExit(qf::Collider* other) override;
  void Fields(qf::FieldVisitor& v) override;
};

}  // namespace game
