#pragma once
// Keeps the sparring ground going: whenever no sparring enemy is standing, a new one steps in a
// few seconds later, before the player and facing it, set up as the test level sets up its
// enemies and made an opponent of the player.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {
class EnemyC;
}

namespace app {

class SparringRing : public qf::Component {
 public:
  // Seconds between the fall of an enemy and the entrance of the next.
  static constexpr float kRespawnDelay = 3.0f;
  // How far before the player the next enemy enters.
  static constexpr float kEntranceDistance = 3.4f;

  qf::Ref<game::EnemyC> enemy;  // the enemy in the ring
  int bouts = 1;                // enemies that have entered so far

  void Update() override;

 private:
  void SendInTheNext();
  float emptySince_ = -1.0f;
};

}  // namespace app
