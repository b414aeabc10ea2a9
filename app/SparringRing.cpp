#include "app/SparringRing.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/resources/Template.h"
#include "game/combat/EnemyC.h"
#include "game/combat/PlayerO.h"
#include "game/core/GM.h"
#include "game/core/PathData.h"
#include "game/core/TestLevelSetUp.h"

namespace app {

void SparringRing::Update() {
  const bool standing = enemy && !enemy->isDead();
  if (standing) {
    emptySince_ = -1.0f;
    return;
  }
  const float now = qf::Time::time();
  if (emptySince_ < 0.0f) emptySince_ = now;
  if (now - emptySince_ >= kRespawnDelay) SendInTheNext();
}

void SparringRing::SendInTheNext() {
  emptySince_ = -1.0f;
  game::GM* gm = game::GM::Existing();
  if (!gm || !gm->playerO) return;
  qf::GameObject* characters = gameObject()->scene().Find("Enemy");
  qf::GameObject* object =
      qf::Instantiate(game::PathData::enemyPathArr[0], characters ? &characters->transform() : nullptr);
  if (!object) return;
  // A few steps before the player, facing it.
  const qf::Transform& player = gm->playerO->transform();
  qf::Vec3 ahead = player.forward();
  ahead.y = 0.0f;
  ahead = glm::length(ahead) > 0.0f ? glm::normalize(ahead) : qf::Vec3(0.0f, 0.0f, 1.0f);
  object->transform().SetPosition(player.position() + ahead * kEntranceDistance);
  qf::Vec3 facing = player.position();
  facing.y = object->transform().position().y;
  object->transform().LookAt(facing);
  gm->providers.Require<game::TestEnemySetUp>().SetUpTestEnemy(*gm, *object);
  enemy = object->GetComponent<game::EnemyC>();
  gm->playerO->AddNearllyOppsizeCharacter(enemy.get());
  ++bouts;
  qf::log::Infof("切磋场：第{}位对手上场", bouts);
}

}  // namespace app
