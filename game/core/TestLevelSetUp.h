#pragma once
// Test mode (Launcher.isModel): the game manager sets up a level placed in the scene by hand. The
// characters' modules install these (Providers.h).

namespace qf {
class GameObject;
}

namespace game {

class GM;

// The hand-placed player: the player component, hit points and balance 10000, weapon 13, attack
// 200, its opponents and the test battle HUD.
class TestPlayerSetUp {
 public:
  static constexpr const char* kProvidedBy = "the player character";
  virtual ~TestPlayerSetUp() = default;
  virtual void SetUpTestPlayer(GM& gm, qf::GameObject& player) = 0;
};

// One hand-placed object tagged "Enemy": it takes the player as its opponent. False when the
// object carries no enemy.
class TestEnemySetUp {
 public:
  static constexpr const char* kProvidedBy = "the enemy character";
  virtual ~TestEnemySetUp() = default;
  virtual bool SetUpTestEnemy(GM& gm, qf::GameObject& enemy) = 0;
};

}  // namespace game
