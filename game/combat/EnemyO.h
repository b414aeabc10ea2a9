#pragma once
// The concrete melee enemy placed in a level: connects the enemy to its behaviour tree, the event
// bus, its sounds and its extra attack sites, and turns the body's trigger contacts into hits.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/combat/EnemyC.h"

namespace game {

class AttackSite;

class EnemyO : public EnemyC {
 public:
  bool testModle = false;  // a test enemy never attacks nor detects (both ranges 0)
  // 0: the low or kick site, 1: the grab site.
  std::vector<qf::Ref<AttackSite>> myAttackSites;

  // The base initialisation, the warning sign under "Canvas/Lifebars" and the sound source.
  void GetInitInfo() override;
  // Every physics step of a trigger contact: a weapon hit, otherwise an effect hit; a hit is
  // told to the comrades and the behaviour tree.
  void HurtDetection(qf::Collider* collider);
  // Broadcasts the hit to comrades, then tells the tree.
  void OnHurt(const qf::Vec3& attackerPosition);
  // Tree variables "HP", "isListenEvent", "AttackerPos" and the tree event "Hurt".
  void SendHurtForTree(const qf::Vec3& attackerPosition);

  // The attack window, and the attack's sound when it opens (a missing sound only warns).
  void DamageDetermineSwitch(const AnimationEvent& e) override;
  // Animation events of the attacks that hit with a foot or a hand; see EnemyOAttack.cpp.
  void OpenAttackSite(const AnimationEvent& e);
  void CloseAttackSite(const AnimationEvent& e);
  // Footsteps: "Run" loops while the enemy moves.
  void StartMove() override;
  void StopMove() override;

  void Start() override;
  void OnDestroy() override;
  void Fields(qf::FieldVisitor& v) override;
};

}  // namespace game
