#pragma once
// The engine's navigation service: the current Detour mesh, its query object and the shared
// crowd. Once per frame (before the animators) it advances the crowd and writes each enabled
// agent's position into its object's transform.
//
// Who owns the position: while an agent is enabled and on the mesh, the agent does. Each frame it
// writes the transform; a Rigidbody on the same object follows as a teleport at the next physics
// step (the game switches gravity off while an agent chases). A move of the transform by anyone
// else between frames (a lunge, a push by a collision) is taken over by the agent, which slides
// to that point along the mesh surface.

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;
class dtQueryFilter;

namespace qf {

class NavMeshAgent;

enum class NavPathStatus {
  Complete,  // the path reaches the polygon of its end
  Partial,   // the path ends as near to its end as the mesh allows, elsewhere
  Invalid,   // an end has no polygon within the search box (or there is no mesh)
};

class NavigationSystem : public EngineSystem {
 public:
  static constexpr int kMaxAgents = 256;
  // The crowd never advances by more than this in one update (long frames, hitches).
  static constexpr float kMaxCrowdStep = 0.1f;
  // An agent with a stopping distance of 0 counts as arrived this close to its destination.
  static constexpr float kArrivalTolerance = 0.05f;

  explicit NavigationSystem(Engine& engine);
  ~NavigationSystem() override;

  void OnAnimate(float deltaTime) override;
  int Order() const override { return -100; }
  // One crowd update of dt seconds (clamped) and the transform write-back.
  void Update(float dt);

  // Takes over a built mesh; agents are placed on it again. owner identifies the surface.
  void SetNavMesh(std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> mesh, std::uint64_t owner);
  void ClearNavMesh(std::uint64_t owner);
  bool HasNavMesh() const { return mesh_ != nullptr; }
  std::uint64_t meshOwner() const { return owner_; }

  // Nearest mesh point within the search box around p; false when there is none.
  bool FindNearest(const Vec3& p, Vec3& out) const;
  // Whether the mesh connects two points (each taken to its nearest polygon, as FindNearest).
  NavPathStatus CalculatePath(const Vec3& from, const Vec3& to) const;
  // The corners of the shortest way over the mesh from one point to the other (each taken to its
  // nearest polygon, as FindNearest): the start first, then each turn, at most `maxCorners` points
  // in all, the last the end or, when the mesh does not connect them, the reachable point nearest
  // to it. Empty when an end has no polygon. Asking changes nothing the game sees.
  std::vector<Vec3> PathCorners(const Vec3& from, const Vec3& to, int maxCorners = 8) const;

  void AddAgent(NavMeshAgent& a);
  void RemoveAgent(NavMeshAgent& a);
  std::size_t AgentCount() const { return agents_.size(); }

  // Used by NavMeshAgent.
  bool Place(NavMeshAgent& a, const Vec3& position);
  void Unplace(NavMeshAgent& a);
  bool RequestTarget(NavMeshAgent& a);
  dtCrowd* crowd() const { return crowd_.get(); }
  const dtNavMeshQuery* query() const { return query_.get(); }
  const dtQueryFilter* filter() const;

 private:
  void PushParameters(NavMeshAgent& a) const;
  void WriteBack(NavMeshAgent& a, float dt);
  void TakeOverExternalMove(NavMeshAgent& a);

  Engine& engine_;
  std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> mesh_;
  std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query_;
  std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd_;
  std::uint64_t owner_ = 0;
  std::vector<NavMeshAgent*> agents_;  // registry of enabled agents, removed in OnDisable
};

}  // namespace qf
