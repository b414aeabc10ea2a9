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
  object->transform().SetPosition(enemyPosition);
  object->transform().SetEulerAngles(qf::Vec3(0.0f, 180.0f, 0.0f));
  gm->providers.Require<game::TestEnemySetUp>().SetUpTestEnemy(*gm, *object);
  enemy = object->GetComponent<game::EnemyC>();
  gm->playerO->AddNearllyOppsizeCharacter(enemy.get());
  ++bouts;
  qf::log::Infof("切磋场：第{}位对手上场", bouts);
}

}  // namespace app
