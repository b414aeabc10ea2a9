/*
 * Keeps one Detour mesh, the query object that searches it and a crowd that moves the placed
 * agents over it. SetNavMesh builds a fresh crowd on a new mesh and places the registered agents
 * again. Place, Unplace and RequestTarget tie an agent to a crowd slot through its crowdIndex_,
 * where -1 means not placed. Each Update pushes the agents' settings and outside moves into the
 * crowd, steps it, then writes positions and headings back to the transforms. Path questions go
 * straight to the query object and leave the crowd alone.
 */
#include "engine/nav/NavigationSystem.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"

namespace qf {

namespace {
// How far from a point the mesh is searched: fighters stand on it, targets may jump above it.
constexpr float kSearchExtents[3] = {2.0f, 4.0f, 2.0f};
// The crowd is created for agents up to this radius, so PushParameters clamps to the same value.
constexpr float kMaxAgentRadius = 2.0f;
// Moves of the transform smaller than this are rounding, not someone else moving the object.
constexpr float kExternalMove = 1e-3f;
constexpr float kTurnMinimumSpeed = 0.1f;
}  // namespace

// Detour objects come from its own allocators and need the matching dtFree functions as deleters.
// Members are destroyed in reverse order, so the crowd goes before the query and the mesh it
// refers to.
NavigationSystem::NavigationSystem(Engine& engine)
    : engine_(engine),
      mesh_(nullptr, dtFreeNavMesh),
      query_(dtAllocNavMeshQuery(), dtFreeNavMeshQuery),
      crowd_(nullptr, dtFreeCrowd) {}

NavigationSystem::~NavigationSystem() {
  for (NavMeshAgent* a : agents_) {
    a->crowdIndex_ = -1;
    a->system_ = nullptr;
  }
}

// Null without a crowd, which is why the lookups test crowd_ before they pass it on.
const dtQueryFilter* NavigationSystem::filter() const {
  return crowd_ ? crowd_->getFilter(0) : nullptr;
}

void NavigationSystem::SetNavMesh(std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> mesh, std::uint64_t owner) {
  // Agents leave while the old crowd still exists, and the crowd goes before the mesh it walks on.
  // They stay registered, so the loop at the end can place them on the new mesh.
  for (NavMeshAgent* a : agents_) Unplace(*a);
  crowd_.reset();
  mesh_ = std::move(mesh);
  owner_ = owner;
  if (dtStatusFailed(query_->init(mesh_.get(), 2048))) {
    log::Error("Navigation mesh: could not create the query object");
    mesh_.reset();
    return;
  }
  crowd_.reset(dtAllocCrowd());
  if (!crowd_ || !crowd_->init(kMaxAgents, kMaxAgentRadius, mesh_.get())) {
    log::Error("Navigation mesh: could not create the crowd");
    crowd_.reset();
    mesh_.reset();
    return;
  }
  // Low-quality adaptive avoidance: enough for fighters closing in, cheap for 60 agents.
  dtObstacleAvoidanceParams avoidance = *crowd_->getObstacleAvoidanceParams(0);
  avoidance.velBias = 0.5f;
  avoidance.adaptiveDivs = 5;
  avoidance.adaptiveRings = 2;
  avoidance.adaptiveDepth = 1;
  crowd_->setObstacleAvoidanceParams(0, &avoidance);
  for (NavMeshAgent* a : agents_) {
    a->warnedOffMesh_ = false;
    if (!Place(*a, a->transform().position()))
      log::Warningf("NavMeshAgent on \"{}\" is not close to the navigation mesh", a->gameObject()->name);
  }
}

void NavigationSystem::ClearNavMesh(std::uint64_t owner) {
  // A surface whose mesh has since been replaced must not take down its successor's.
  if (!mesh_ || owner != owner_) return;
  for (NavMeshAgent* a : agents_) Unplace(*a);
  crowd_.reset();
  mesh_.reset();
  owner_ = 0;
}

bool NavigationSystem::FindNearest(const Vec3& p, Vec3& out) const {
  // The sum is NaN or infinite as soon as one coordinate is, so one test covers all three.
  if (!mesh_ || !crowd_ || !std::isfinite(p.x + p.y + p.z)) return false;
  dtPolyRef ref = 0;
  float nearest[3];
  const float centre[3] = {p.x, p.y, p.z};
  if (dtStatusFailed(query_->findNearestPoly(centre, kSearchExtents, filter(), &ref, nearest)) || ref == 0)
    return false;
  out = Vec3(nearest[0], nearest[1], nearest[2]);
  return true;
}

NavPathStatus NavigationSystem::CalculatePath(const Vec3& from, const Vec3& to) const {
  if (!mesh_ || !crowd_ || !std::isfinite(from.x + from.y + from.z) || !std::isfinite(to.x + to.y + to.z))
    return NavPathStatus::Invalid;
  dtPolyRef start = 0, end = 0;
  float startPoint[3], endPoint[3];
  const float a[3] = {from.x, from.y, from.z}, b[3] = {to.x, to.y, to.z};
  if (dtStatusFailed(query_->findNearestPoly(a, kSearchExtents, filter(), &start, startPoint)) || start == 0 ||
      dtStatusFailed(query_->findNearestPoly(b, kSearchExtents, filter(), &end, endPoint)) || end == 0)
    return NavPathStatus::Invalid;
  // A path across a whole map crosses a few hundred polygons; a longer one is reported as partial.
  constexpr int kMaxPathPolygons = 4096;
  std::vector<dtPolyRef> path(kMaxPathPolygons);
  int count = 0;
  const dtStatus status =
      query_->findPath(start, end, startPoint, endPoint, filter(), path.data(), &count, kMaxPathPolygons);
  if (dtStatusFailed(status) || count == 0) return NavPathStatus::Invalid;
  // Detour also succeeds when the end is out of reach, with a path to the nearest polygon it could
  // get to, so the last polygon tells the two cases apart.
  if (path[static_cast<std::size_t>(count - 1)] != end || dtStatusDetail(status, DT_PARTIAL_RESULT))
    return NavPathStatus::Partial;
  return NavPathStatus::Complete;
}

std::vector<Vec3> NavigationSystem::PathCorners(const Vec3& from, const Vec3& to, int maxCorners) const {
  std::vector<Vec3> corners;
  if (!mesh_ || !crowd_ || maxCorners < 2 || !std::isfinite(from.x + from.y + from.z) ||
      !std::isfinite(to.x + to.y + to.z))
    return corners;
  dtPolyRef start = 0, end = 0;
  float startPoint[3], endPoint[3];
  const float a[3] = {from.x, from.y, from.z}, b[3] = {to.x, to.y, to.z};
  if (dtStatusFailed(query_->findNearestPoly(a, kSearchExtents, filter(), &start, startPoint)) || start == 0 ||
      dtStatusFailed(query_->findNearestPoly(b, kSearchExtents, filter(), &end, endPoint)) || end == 0)
    return corners;
  constexpr int kMaxPathPolygons = 4096;
  std::vector<dtPolyRef> path(kMaxPathPolygons);
  int count = 0;
  if (dtStatusFailed(
          query_->findPath(start, end, startPoint, endPoint, filter(), path.data(), &count, kMaxPathPolygons)) ||
      count == 0)
    return corners;
  // A partial path ends on its last polygon: the way goes to the point of it nearest to the end.
  float target[3] = {endPoint[0], endPoint[1], endPoint[2]};
  if (path[static_cast<std::size_t>(count - 1)] != end)
    query_->closestPointOnPoly(path[static_cast<std::size_t>(count - 1)], endPoint, target, nullptr);
  std::vector<float> points(static_cast<std::size_t>(maxCorners) * 3);
  int cornerCount = 0;
  // A way with more corners than maxCorners still counts as success: the result is then its first
  // maxCorners points.
  if (dtStatusFailed(query_->findStraightPath(startPoint, target, path.data(), count, points.data(), nullptr, nullptr,
                                              &cornerCount, maxCorners)))
    return corners;
  for (int i = 0; i < cornerCount; ++i) {
    const std::size_t k = static_cast<std::size_t>(i) * 3;
    corners.emplace_back(points[k], points[k + 1], points[k + 2]);
  }
  return corners;
}

// A set system_ means the agent is already registered, so a second call does nothing. An agent off
// the mesh stays registered without a crowd slot and gets another chance at the next SetNavMesh.
void NavigationSystem::AddAgent(NavMeshAgent& a) {
  if (a.system_) return;
  a.system_ = this;
  agents_.push_back(&a);
  if (!Place(a, a.transform().position())) {
    a.warnedOffMesh_ = true;
    log::Warningf("NavMeshAgent on \"{}\" is not close to a navigation mesh", a.gameObject()->name);
  }
}

void NavigationSystem::RemoveAgent(NavMeshAgent& a) {
  if (a.system_ != this) return;
  Unplace(a);
  std::erase(agents_, &a);
  a.system_ = nullptr;
}

// Runs for each placed agent on every crowd step, so a changed speed or size takes effect at the
// next one. Both ranges grow with the radius: 0.5 gives a query range of 6 and an optimisation
// range of 15.
void NavigationSystem::PushParameters(NavMeshAgent& a) const {
  dtCrowdAgentParams p{};
  p.radius = std::clamp(a.radius, 0.0f, kMaxAgentRadius);
  p.height = std::max(a.height, 0.01f);
  p.maxAcceleration = std::max(a.acceleration, 0.0f);
  p.maxSpeed = std::max(a.speed, 0.0f);
  p.collisionQueryRange = p.radius * 12.0f;
  p.pathOptimizationRange = p.radius * 30.0f;
  p.separationWeight = 2.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  p.userData = nullptr;
  if (a.crowdIndex_ >= 0) crowd_->updateAgentParameters(a.crowdIndex_, &p);
}

bool NavigationSystem::Place(NavMeshAgent& a, const Vec3& position) {
  Vec3 onMesh;
  // A point off the mesh fails before Unplace, so the agent keeps the slot it had.
  if (!FindNearest(position, onMesh)) return false;
  if (a.crowdIndex_ >= 0) Unplace(a);
  dtCrowdAgentParams p{};
  p.radius = 0.5f;
  p.height = 2.0f;
  const float pos[3] = {onMesh.x, onMesh.y, onMesh.z};
  const int index = crowd_->addAgent(pos, &p);
  if (index < 0) {
    log::Warningf("NavMeshAgent on \"{}\": the crowd is full ({} agents)", a.gameObject()->name, kMaxAgents);
    return false;
  }
  a.crowdIndex_ = index;
  PushParameters(a);
  a.transform().SetPosition(onMesh);
  // Read back rather than copied from onMesh, so that rounding in the transform does not look like
  // an outside move.
  a.lastWritten_ = a.transform().position();
  a.warnedOffMesh_ = false;
  if (a.hasDestination_ && !a.isStopped_) RequestTarget(a);
  return true;
}

void NavigationSystem::Unplace(NavMeshAgent& a) {
  if (a.crowdIndex_ < 0) return;
  if (crowd_) crowd_->removeAgent(a.crowdIndex_);
  a.crowdIndex_ = -1;
}

// Sends destination_ to the crowd, snapped to the mesh. An unplaced agent gets false, but its
// destination is kept and Place sends it later unless the agent is stopped.
bool NavigationSystem::RequestTarget(NavMeshAgent& a) {
  if (a.crowdIndex_ < 0) return false;
  dtPolyRef ref = 0;
  float nearest[3];
  const float centre[3] = {a.destination_.x, a.destination_.y, a.destination_.z};
  if (dtStatusFailed(query_->findNearestPoly(centre, kSearchExtents, filter(), &ref, nearest)) || ref == 0)
    return false;
  a.meshDestination_ = Vec3(nearest[0], nearest[1], nearest[2]);
  a.arrived_ = false;
  return crowd_->requestMoveTarget(a.crowdIndex_, ref, nearest);
}

void NavigationSystem::OnAnimate(float deltaTime) {
  Update(deltaTime);
}

void NavigationSystem::Update(float dt) {
  if (!crowd_ || agents_.empty()) return;
  // A 0.25 s frame moves the crowd by 0.1 s; the rest is dropped.
  dt = std::min(dt, kMaxCrowdStep);
  // Written this way round so that NaN is turned away as well.
  if (!(dt > 0.0f)) return;
  for (NavMeshAgent* a : agents_) {
    if (a->crowdIndex_ < 0) continue;
    PushParameters(*a);
    // Must come before the step: WriteBack overwrites the transform, and the outside move would be
    // lost.
    TakeOverExternalMove(*a);
  }
  crowd_->update(dt, nullptr);
  for (NavMeshAgent* a : agents_)
    if (a->crowdIndex_ >= 0) WriteBack(*a, dt);
}

void NavigationSystem::TakeOverExternalMove(NavMeshAgent& a) {
  const Vec3 position = a.transform().position();
  if (glm::length(position - a.lastWritten_) <= kExternalMove) return;
  dtCrowdAgent* agent = crowd_->getEditableAgent(a.crowdIndex_);
  if (!agent || agent->state != DT_CROWDAGENT_STATE_WALKING) return;
  const float target[3] = {position.x, position.y, position.z};
  // Slides along the mesh surface to the moved point (walls stop it) and keeps the path.
  agent->corridor.movePosition(target, query_.get(), filter());
  // movePosition changes only the corridor; without this copy the step would start from the old
  // position.
  dtVcopy(agent->npos, agent->corridor.getPos());
}

void NavigationSystem::WriteBack(NavMeshAgent& a, float dt) {
  const dtCrowdAgent* agent = crowd_->getAgent(a.crowdIndex_);
  if (!agent || !agent->active) return;
  Transform& t = a.transform();
  t.SetPosition(Vec3(agent->npos[0], agent->npos[1], agent->npos[2]));
  a.lastWritten_ = t.position();
  // Turn about the vertical towards the motion, at most angularSpeed degrees per second.
  const Vec3 v(agent->vel[0], 0.0f, agent->vel[2]);
  if (glm::length(v) > kTurnMinimumSpeed) {
    const float current = t.eulerAngles().y;
    // Yaw 0 faces +z, so x comes first: motion along +x gives 90 degrees.
    const float wanted = glm::degrees(std::atan2(v.x, v.z));
    // Wraps the difference so that the turn takes the short way: from 350 to 10, 10 - 350 + 540 =
    // 200, less 180 is 20, not -340. At 120 degrees per second and dt 0.1 the limit below cuts
    // that to 12.
    float delta = std::fmod(wanted - current + 540.0f, 360.0f) - 180.0f;
    const float limit = std::max(a.angularSpeed, 0.0f) * dt;
    delta = std::clamp(delta, -limit, limit);
    t.SetRotation(EulerDegrees(0.0f, current + delta, 0.0f));
  }
  // Arrival: within the stopping distance the agent lets go of its target and slows down.
  if (a.hasDestination_ && !a.arrived_ && agent->targetState == DT_CROWDAGENT_TARGET_VALID) {
    if (a.remainingDistance() <= std::max(a.stoppingDistance, kArrivalTolerance)) {
      crowd_->resetMoveTarget(a.crowdIndex_);
      a.arrived_ = true;
    }
  }
}

}  // namespace qf
