#pragma once
// Keeps the sparring ground going: whenever no sparring enemy is standing, a new one steps in a
// few seconds later, set up as the test level sets up its enemies and made an opponent of the
// player. Every bout begins where the first began: the player back on its mark, the new enemy on
// the first enemy's, facing each other. Blows and dodges carry the pair a few steps each bout;
// without the marks an hour of sparring would carry them off the floor.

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
  qf::Ref<game::EnemyC> enemy;  // the enemy in the ring
  int bouts = 1;                // enemies that have entered so far
  // Where the player and the enemy stood when the ring first saw them both.
  qf::Vec3 playerMark{0.0f};
  qf::Vec3 enemyMark{0.0f};
  bool marked = false;

  void Update() override;

 private:
  void TakeTheMarks();
  void SendInTheNext();
  float emptySince_ = -1.0f;
};

}  // namespace app
