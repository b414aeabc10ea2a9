#pragma once
// Sends the navigation agent of its object towards a target every frame.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace qf {
class NavMeshAgent;
}

namespace game {

class EnemyNavTarget : public qf::Component {
 public:
  qf::Ref<qf::NavMeshAgent> agent;  // taken from the own object when not set
  qf::Ref<qf::GameObject> target;   // the object whose position the agent heads for

  void Awake() override;
  void Update() override;
  void Fields(qf::FieldVisitor& v) override;
};

}  // namespace game
