/*
 * Watches one enemy each frame and replaces it once the ring has stood empty long enough. The
 * marks come first: until the player and an enemy have been seen together, no replacement can
 * enter. The new enemy is then instantiated, placed, set up and stored as the one the next frames
 * watch.
 */
#include "app/SparringRing.h"

#include "app/TestScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Template.h"
#include "game/combat/EnemyC.h"
#include "game/combat/PlayerO.h"
#include "game/core/GM.h"
#include "game/core/TestLevelSetUp.h"

namespace app {

void SparringRing::Update() {
  if (!marked) TakeTheMarks();
  const bool standing = enemy && !enemy->isDead();
  if (standing) {
    emptySince_ = -1.0f;
    return;
  }
  const float now = qf::Time::time();
  // The first empty frame only starts the clock: an enemy found fallen at 20.0 is replaced in the
  // first frame from 23.0 on.
  if (emptySince_ < 0.0f) emptySince_ = now;
  if (now - emptySince_ >= kRespawnDelay) SendInTheNext();
}

void SparringRing::TakeTheMarks() {
  game::GM* gm = game::GM::Existing();
  if (!gm || !gm->playerO || !enemy) return;
  playerMark = gm->playerO->transform().position();
  enemyMark = enemy->transform().position();
  marked = true;
}

namespace {

// Turns the transform about the vertical to face the point.
void FaceTowards(qf::Transform& transform, qf::Vec3 point) {
  // Brought level with the transform, so that it turns without tilting; a point at its own
  // position gives no direction and is skipped.
  point.y = transform.position().y;
  if (glm::length(point - transform.position()) > 0.0f) transform.LookAt(point);
}

}  // namespace

void SparringRing::SendInTheNext() {
  // Reset before the early returns, so that a failed entrance is tried again after a full delay,
  // not every frame.
  emptySince_ = -1.0f;
  game::GM* gm = game::GM::Existing();
  if (!gm || !gm->playerO || !marked) return;
  qf::GameObject* characters = gameObject()->scene().Find("Enemy");
  qf::GameObject* object = qf::Instantiate(kSparringEnemyPath, characters ? &characters->transform() : nullptr);
  if (!object) return;
  qf::Transform& player = gm->playerO->transform();
  player.SetPosition(playerMark);
  if (auto* body = gm->playerO->GetComponent<qf::Rigidbody>()) body->SetVelocity(qf::Vec3(0.0f));
  FaceTowards(player, enemyMark);
  object->transform().SetPosition(enemyMark);
  FaceTowards(object->transform(), playerMark);
  gm->providers.Require<game::TestEnemySetUp>().SetUpTestEnemy(*gm, *object);
  enemy = object->GetComponent<game::EnemyC>();
  gm->playerO->AddNearllyOppsizeCharacter(enemy.get());
  ++bouts;
  qf::log::Infof("切磋场：第{}位对手上场", bouts);
}

}  // namespace app
