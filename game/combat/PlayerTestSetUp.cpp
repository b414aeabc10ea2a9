/*
 * Prepares the player of a test level when the game manager asks the installed provider to. The
 * template's PlayerO becomes the manager's player and gets its test values, then its weapon, its
 * opponents and the battle HUD. Without a PlayerO an error is logged and nothing is changed.
 */
#include "game/combat/PlayerTestSetUp.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/combat/PlayerO.h"
#include "game/core/GM.h"
#include "game/core/Providers.h"
#include "game/core/TestLevelSetUp.h"

namespace game {

namespace {

constexpr float kTestHitPoints = 10000.0f;
constexpr int kTestWeapon = 13;
constexpr int kTestAttack = 200;

class PlayerSetUp : public TestPlayerSetUp {
 public:
  void SetUpTestPlayer(GM& gm, qf::GameObject& object) override {
    PlayerO* player = object.GetComponent<PlayerO>();
    if (!player) {
      qf::log::Error("GM.ModelInit: the player template carries no player");
      return;
    }
    gm.playerO = player;
    player->mixHP = player->HP = kTestHitPoints;
    player->mixBalance = kTestHitPoints;
    player->currentWeaponID = kTestWeapon;
    // Set before ChangeWeapon, because the weapon's attack comes on top of this value.
    player->sumAttack = kTestAttack;
    gm.ChangeWeapon(kTestWeapon);
    player->opposizeTag = std::string(Character::kEnemyTag);
    player->GetNearllyOppsizeCharacter();
    gm.Windows().OpenFightPanelModel();
  }
};

}  // namespace

void InstallPlayerTestSetUp(Providers& providers) {
  providers.Install<TestPlayerSetUp>(std::make_unique<PlayerSetUp>());
}

}  // namespace game
