#pragma once
// The tasks by which an enemy discovers its target: by the field-of-view scan (Detect,
// GetDistanceOpponent; see FieldOfView.h) or by distance alone (DetectDistance). Detect and
// DetectDistance announce a discovery on the bus (discoveredPlayer, with the owner) once, when
// they set "Detected"; GetDistanceOpponent only picks the target.

#include "engine/bt/Task.h"
#include "game/ai/SharedVariables.h"

namespace game::bt {

// Running until the scan finds something while Detected is false; then Detected := true, the
// discovery is announced and the task succeeds. The found object is written into targetEntity
// (and the owner's opponent) by every scan, also once Detected is true.
class Detect : public qf::Action {
 public:
  SharedEnemyC sharedEnemyC;  // the owner
  SharedGameObject targetEntity;
  SharedBool Detected;
  SharedFloat viewRadius = 14.0f;
  int viewAngleStep = 30;
  float viewAngle = 230.0f;

  void Fields(qf::TaskFields& f) override;
  qf::TaskStatus OnUpdate() override;
};

// Running until the scan finds something; then the tree's "TargetEntity" is the found object,
// Detected := true and the task succeeds. Nothing is announced.
class GetDistanceOpponent : public qf::Action {
 public:
  SharedEnemyC sharedEnemyC;
  SharedBool Detected;
  float viewRadius = 8.0f;
  int viewAngleStep = 30;
  float viewAngle = 0.0f;

  void Fields(qf::TaskFields& f) override;
  qf::TaskStatus OnUpdate() override;
};

// Running until the target stands at most distanceMix away (straight line) while Detected is
// false; then Detected := true, the discovery is announced and the task succeeds.
class DetectDistance : public qf::Action {
 public:
  SharedEnemyC sharedEnemyC;
  SharedGameObject TargetShareEntity;
  SharedBool Detected;
  SharedFloat distanceMix;

  void Fields(qf::TaskFields& f) override;
  qf::TaskStatus OnUpdate() override;
};

// Announces on the bus that the character discovered the player.
void AnnounceDiscovery(Character& discoverer);

}  // namespace game::bt
