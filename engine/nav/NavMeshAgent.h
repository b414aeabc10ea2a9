#pragma once
// An agent of the shared DetourCrowd. While enabled and on the mesh it moves its object's
// transform every frame and turns it towards its motion. Disabling leaves the object where it
// is; enabling places the agent on the mesh at the nearest point (and moves the object there).
// The public fields may be changed at any time; they reach the crowd at its next update.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace qf {

class NavigationSystem;

class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;
  float acceleration = 8.0f;
  // Degrees per second the object turns towards its motion.
  float angularSpeed = 120.0f;
  float stoppingDistance = 0.0f;
  float radius = 0.5f;
  float height = 2.0f;

  // Asks for a path to the point on the mesh nearest to target. False (with a warning) when the
  // agent is not on a mesh or no mesh point lies near the target; the previous path stays.
  bool SetDestination(const Vec3& target);
  Vec3 destination() const { return destination_; }
  bool hasPath() const;
  // Distance along the path to the destination (straight-line distance while the path is
  // being computed, infinity without a destination).
  float remainingDistance() const;
  bool pathPending() const;
  bool isStopped() const { return isStopped_; }
  void SetIsStopped(bool stopped);
  void ResetPath();
  Vec3 velocity() const;
  // Replaces the agent's current velocity (its path is kept).
  void SetVelocity(const Vec3& v);
  // Moves the agent to the mesh point nearest to position; false when none is near.
  bool Warp(const Vec3& position);
  bool isOnNavMesh() const { return crowdIndex_ >= 0; }

  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;

 private:
  friend class NavigationSystem;
  NavigationSystem* system_ = nullptr;  // set while enabled
  int crowdIndex_ = -1;                 // -1 while not placed on a mesh
  Vec3 destination_{0.0f};
  Vec3 meshDestination_{0.0f};  // the mesh point the crowd walks to
  bool hasDestination_ = false;
  bool isStopped_ = false;
  bool arrived_ = false;
  bool warnedOffMesh_ = false;
  bool warnedDestination_ = false;
  Vec3 lastWritten_{0.0f};
};

}  // namespace qf
