#include "game/combat/Arrow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"

namespace game {

void Arrow::Awake() {
  gameObject()->scene().Destroy(gameObject(), kLongestLife);
}

void Arrow::Ejection(const qf::Vec3& point, qf::Transform* parent) {
  qf::log::Infof("射出方向:({:.2f}, {:.2f}, {:.2f})", point.x, point.y, point.z);
  transform().SetParent(parent, true);
  // A parried arrow is sent off again: its first flight must not pull it on.
  if (flyTween) flyTween->Kill();
  qf::GameObject* self = gameObject();
  flyTween = qf::tween::LocalMove(transform(), point, kFlightSeconds);
  flyTween->SetId("fly").SetEase(qf::Ease::Linear).OnComplete([ref = qf::Ref<qf::GameObject>(self)] {
    if (ref) ref->scene().Destroy(ref.get());
  });
}

void Arrow::OnHit(Character* victim) {
  EffectAttack::OnHit(victim);
  if (flyTween) flyTween->Kill();
  qf::tween::KillTarget(gameObject());
  if (victim) {
    // Held by the victim from now on: a body of its own would leave it hanging where it hit.
    if (auto* body = gameObject()->GetComponent<qf::Rigidbody>()) {
      body->SetVelocity(qf::Vec3(0.0f));
      body->isKinematic = true;
    }
    transform().SetParent(&victim->transform(), true);
  }
  gameObject()->scene().Destroy(gameObject(), kStuckSeconds);
}

}  // namespace game
