/*
 * Steers one agent of a shared Detour crowd on behalf of its game object. Enabling hands the
 * component to the NavigationSystem service; from then on the methods reach the crowd through
 * system_ and crowdIndex_, which this code only reads. The destination is remembered here apart
 * from the crowd's own target, so it outlasts a stop and can be set before the agent is on a mesh.
 */
#include "engine/nav/NavMeshAgent.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavigationSystem.h"

namespace qf {

namespace {
// Infinity makes a test such as remainingDistance() < 1 false when there is no destination.
constexpr float kNoDistance = std::numeric_limits<float>::infinity();
constexpr int kMaxStraightPath = 32;
// Compared between two mesh points: a shift of 0.005 keeps the current path, one of 0.02 asks for
// a new one.
constexpr float kSameDestination = 0.01f;

Vec3 ToVec3(const float* v) {
  return Vec3(v[0], v[1], v[2]);
}
}  // namespace

void NavMeshAgent::OnEnable() {
  gameObject()->scene().engine().Service<NavigationSystem>().AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
  if (system_) system_->RemoveAgent(*this);
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
  if (!system_ || crowdIndex_ < 0) {
    // Kept for when the agent gets onto a mesh.
    destination_ = target;
    hasDestination_ = true;
    if (!warnedOffMesh_)
      log::Warningf("SetDestination on \"{}\": the agent is not on a navigation mesh", gameObject()->name);
    warnedOffMesh_ = true;
    return false;
  }
  Vec3 onMesh;
  // Runs before any destination state changes, so a failed search leaves the old destination and
  // path in force.
  if (!system_->FindNearest(target, onMesh)) {
    if (!warnedDestination_)
      log::Warningf("SetDestination on \"{}\": no navigation mesh near ({}, {}, {})", gameObject()->name, target.x,
                    target.y, target.z);
    warnedDestination_ = true;
    return false;
  }
  // Cleared on success, so each run of failed searches warns once.
  warnedDestination_ = false;
  destination_ = target;
  // Callers chasing a standing target set the same point every frame: keep the path.
  if (hasPath() && glm::length(onMesh - meshDestination_) < kSameDestination) return true;
  // hasPath is false after arrival, so setting the reached point again still makes a new request.
  hasDestination_ = true;
  if (isStopped_) return true;  // the path is asked for when the agent goes on
  return system_->RequestTarget(*this);
}

bool NavMeshAgent::hasPath() const {
  // An arrived agent reports no path, even if the crowd still holds a valid target.
  if (!system_ || crowdIndex_ < 0 || !hasDestination_ || arrived_) return false;
  return system_->crowd()->getAgent(crowdIndex_)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavMeshAgent::pathPending() const {
  if (!system_ || crowdIndex_ < 0 || !hasDestination_) return false;
  const unsigned char state = system_->crowd()->getAgent(crowdIndex_)->targetState;
  return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

float NavMeshAgent::remainingDistance() const {
  if (!system_ || crowdIndex_ < 0 || !hasDestination_) return kNoDistance;
  const dtCrowdAgent* agent = system_->crowd()->getAgent(crowdIndex_);
  const Vec3 position = ToVec3(agent->npos);
  // While the path is pending this measures to the point asked for; the other straight-line cases
  // use the mesh point.
  if (pathPending()) return glm::length(destination_ - position);
  if (arrived_ || agent->targetState != DT_CROWDAGENT_TARGET_VALID) return glm::length(meshDestination_ - position);
  // Along the corridor: the straight path through its corners.
  float corners[kMaxStraightPath * 3];
  unsigned char flags[kMaxStraightPath];
  dtPolyRef refs[kMaxStraightPath];
  int count = 0;
  const dtPathCorridor& corridor = agent->corridor;
  if (dtStatusFailed(system_->query()->findStraightPath(agent->npos, corridor.getTarget(), corridor.getPath(),
                                                        corridor.getPathCount(), corners, flags, refs, &count,
                                                        kMaxStraightPath)) ||
      count == 0)
    return glm::length(meshDestination_ - position);
  // Sums the legs: from (0,0,0) through corners (3,0,0) and (3,0,4) it gives 3 + 4 = 7.
  float distance = 0.0f;
  Vec3 previous = position;
  for (int i = 0; i < count; ++i) {
    const Vec3 corner = ToVec3(&corners[i * 3]);
    distance += glm::length(corner - previous);
    previous = corner;
  }
  // Without the end flag the 32 corners ran out before the target, so the rest is added as one
  // straight leg.
  if (!(flags[count - 1] & DT_STRAIGHTPATH_END)) distance += glm::length(ToVec3(corridor.getTarget()) - previous);
  return distance;
}

void NavMeshAgent::SetIsStopped(bool stopped) {
  if (isStopped_ == stopped) return;
  isStopped_ = stopped;
  if (!system_ || crowdIndex_ < 0) return;
  if (stopped) {
    // Drops only the crowd's target; hasDestination_ stays set, which lets a later
    // SetIsStopped(false) request the path again.
    system_->crowd()->resetMoveTarget(crowdIndex_);
  } else if (hasDestination_) {
    system_->RequestTarget(*this);
  }
}

// Unlike stopping, this forgets the destination, so going on later requests nothing. isStopped_ is
// left as it is.
void NavMeshAgent::ResetPath() {
  hasDestination_ = false;
  arrived_ = false;
  if (system_ && crowdIndex_ >= 0) system_->crowd()->resetMoveTarget(crowdIndex_);
}

Vec3 NavMeshAgent::velocity() const {
  if (!system_ || crowdIndex_ < 0) return Vec3(0.0f);
  return ToVec3(system_->crowd()->getAgent(crowdIndex_)->vel);
}

void NavMeshAgent::SetVelocity(const Vec3& v) {
  if (!system_ || crowdIndex_ < 0) return;
  dtCrowdAgent* agent = system_->crowd()->getEditableAgent(crowdIndex_);
  const float value[3] = {v.x, v.y, v.z};
  // The crowd steers vel towards nvel, which it derives from dvel, so all three are set to keep an
  // old value from pulling against the new one.
  dtVcopy(agent->vel, value);
  dtVcopy(agent->nvel, value);
  dtVcopy(agent->dvel, value);
}

bool NavMeshAgent::Warp(const Vec3& position) {
  // crowdIndex_ is not tested, so an agent that is not yet on a mesh can be placed this way.
  // Without a system the call warns and returns false.
  if (system_ && system_->Place(*this, position)) return true;
  log::Warningf("Warp of \"{}\": no navigation mesh near ({}, {}, {})", gameObject()->name, position.x, position.y,
                position.z);
  return false;
}

void NavMeshAgent::Fields(FieldVisitor& v) {
  v("speed", speed);
  v("acceleration", acceleration);
  v("angularSpeed", angularSpeed);
  v("stoppingDistance", stoppingDistance);
  v("radius", radius);
  v("height", height);
}

}  // namespace qf
