#pragma once
// The real player of the game (its template, controller and weapon) on a floor, in the interface
// fixture's scene with the window manager, and attackers built in code: fighters tagged "Enemy"
// holding a blade tagged "EnemyWeapons", whose window a test opens by hand.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/AnimRegistration.h"
#include "engine/anim/Animator.h"
#include "engine/bt/BtRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Shapes.h"
#include "engine/resources/Template.h"
#include "game/ai/EnemyStateBehaviours.h"
#include "game/combat/CombatComponents.h"
#include "game/combat/EffectComponents.h"
#include "game/combat/EnemyComponents.h"
#include "game/combat/PlayerComponents.h"
#include "game/combat/PlayerHud.h"
#include "game/combat/PlayerO.h"
#include "game/combat/PlayerStateBehaviours.h"
#include "game/combat/Weapon.h"
#include "game/core/EventCenter.h"
#include "game/core/GameLayers.h"
#include "game/core/PathData.h"
#include "tests/game_ui/UiFixture.h"

namespace game::test {

// A fighter that takes no hits of its own: it only holds a blade and an attack window.
class Attacker : public Character {
 public:
  // Opens (code > 0) or closes (0) its window with a damage multiplier.
  void Window(int code, float multiplier) { DamageDetermineSwitch(AnimationEvent{code, multiplier, ""}); }
};

// Records what the player shows on its HUD.
struct RecordingHud : PlayerHud {
  std::vector<std::string> calls;  // "gauge 2/3", "fill 0.42", "energy", "shake"
  void RefreshdDdgeEvergyImg(float current, float max) override {
    calls.push_back("gauge " + std::to_string(static_cast<int>(current + 0.5f)) + "/" +
                    std::to_string(static_cast<int>(max + 0.5f)));
  }
  void SetDodgeEvergyFill(float fill) override { fills.push_back(fill); }
  void RefreshZhenQiCountText() override { calls.push_back("energy"); }
  void OnZhenQiUnenough() override { calls.push_back("shake"); }
  std::vector<float> fills;
};

class PlayerFixture : public UiFixture {
 protected:
  static constexpr float kStep = 1.0f / 60.0f;

  PlayerFixture() {
    qf::ComponentRegistry& registry = qf::ComponentRegistry::Instance();
    qf::RegisterPhysicsComponents(registry);
    qf::RegisterAnimComponents(registry);
    qf::RegisterBtComponents(registry);
    qf::RegisterNavComponents(registry);
    RegisterCombatComponents(registry);
    RegisterEffectComponents(registry);
    RegisterEnemyComponents(registry);
    RegisterPlayerComponents(registry);
    RegisterEnemyStateBehaviours();
    NameGameLayers();  // the player's template stands on the layer "Player"

    gm().GetCharacterData();
    gm().effectAttackDataList =
        GMStorage::ResourcesJsonToObj<std::vector<EffectAttackData>>(PathData::EffectAttackDataPath);
    qf::GameObject* floor = scene().CreateObject("Floor");
    floor->tag = "Ground";
    auto* ground = floor->AddComponent<qf::BoxCollider>();
    ground->size = qf::Vec3(40.0f, 1.0f, 40.0f);
    ground->center = qf::Vec3(0.0f, -0.5f, 0.0f);
  }

  // The player template, made the level's player with weapon `weapon`; started.
  PlayerO* MakePlayer(int weapon = 10) {
    qf::GameObject* object = qf::Instantiate(PathData::PlayerPath);
    EXPECT_NE(object, nullptr);
    PlayerO* p = object ? object->GetComponent<PlayerO>() : nullptr;
    EXPECT_NE(p, nullptr);
    if (!p) return nullptr;
    gm().playerO = p;
    p->currentWeaponID = weapon;
    p->sumAttack = p->attack;
    gm().ChangeWeapon(weapon);
    StepFrames(1);
    return p;
  }

  // An attacker at a position facing the player (or turned by yaw), with attack and a blade.
  Attacker* MakeAttacker(const std::string& name, const qf::Vec3& position, int sumAttack = 20) {
    qf::GameObject* g = scene().CreateObject(name);
    g->tag = "Enemy";
    g->transform().SetPosition(position);
    auto* body = g->AddComponent<qf::Rigidbody>();
    body->useGravity = false;
    body->isKinematic = true;
    auto* capsule = g->AddComponent<qf::CapsuleCollider>();
    capsule->radius = 0.35f;
    capsule->height = 1.8f;
    capsule->center = qf::Vec3(0.0f, 0.9f, 0.0f);
    auto* attacker = g->AddComponent<Attacker>();
    attacker->sumAttack = sumAttack;
    attacker->HP = 100.0f;
    qf::GameObject* blade = scene().CreateObject(name + "Blade", &g->transform());
    blade->tag = "EnemyWeapons";
    auto* box = blade->AddComponent<qf::BoxCollider>();
    box->isTrigger = true;
    box->size = qf::Vec3(0.1f);
    blade->AddComponent<Weapon>()->character = attacker;
    blades_.push_back(box);
    StepFrames(1);
    attacker->opposizeTag = "Player";
    attacker->GetNearllyOppsizeCharacter();
    if (player) {
      qf::Vec3 at = player->transform().position();
      at.y = position.y;
      if (glm::length(at - position) > 0.0f) g->transform().LookAt(at);
      player->AddNearllyOppsizeCharacter(attacker);
    }
    return attacker;
  }
  qf::Collider* BladeOf(const Attacker* attacker) {
    for (qf::BoxCollider* b : blades_)
      if (b->GetComponent<Weapon>()->character.get() == attacker) return b;
    return nullptr;
  }

  // The player's behaviour of a class.
  template <class B>
  B* Behaviour() const {
    return player && player->animator ? player->animator->GetBehaviour<B>() : nullptr;
  }

  PlayerO* player = nullptr;

 private:
  std::vector<qf::BoxCollider*> blades_;
};

}  // namespace game::test
