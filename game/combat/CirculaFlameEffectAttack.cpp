/*
 * Surrounds the effect with rings of flame objects and widens its sphere collider to match. Start
 * chooses between building the rings in one go and a routine that spaces them out in time; both go
 * through BuildRing in ascending order, which matters because each call overwrites the collider
 * radius and the ring count.
 */
#include "game/combat/CirculaFlameEffectAttack.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Shapes.h"
#include "engine/resources/Template.h"
#include "game/core/PathData.h"

namespace game {

std::vector<qf::Vec3> CirculaFlameEffectAttack::FlameLayout(bool expanding, int ring) {
  // Expanding ring 3 has 4 flames, 90 degrees apart at radius 7.5. Instant ring 3 has 7 at radius
  // 6: 360 / 7 is cut to 51, so the last stands at 306 and the closing gap is 54.
  const int count = expanding ? ring + 1 : 2 * ring + 1;
  const float radius = (expanding ? kExpandingRingSpacing : kInstantRingSpacing) * static_cast<float>(ring);
  // Whole degrees between neighbours, as the flames were always laid out.
  const int step = 360 / count;
  std::vector<qf::Vec3> layout;
  layout.reserve(static_cast<size_t>(count));
  for (int k = 0; k < count; ++k) {
    const float theta = glm::radians(static_cast<float>(k * step));
    layout.emplace_back(radius * std::sin(theta), 0.0f, radius * std::cos(theta));
  }
  return layout;
}

float CirculaFlameEffectAttack::ColliderRadius(bool expanding, int ring) {
  return (expanding ? kExpandingRingSpacing : kInstantRingSpacing) * static_cast<float>(ring) + kColliderMargin;
}

void CirculaFlameEffectAttack::Start() {
  TakeCollider();
  DestroyAfterLifetime();
  qf::log::Infof("{} 销毁时间：{}", gameObject()->name, destroyTime);
  // Set before either branch, since BuildRing instantiates from it.
  flamePrb = PathData::FlameEffect;
  if (effectIndex == kExpandingIndex) {
    StartRoutine(BuildExpandingRings());
  } else {
    for (int i = 1; i <= kRingCount; ++i) BuildRing(false, i);
  }
}

qf::Routine CirculaFlameEffectAttack::BuildExpandingRings() {
  for (int i = 1; i <= kRingCount; ++i) {
    // Ring 1 has no wait before it, so ring 4 follows about 0.9 s after it.
    if (i > 1) co_await qf::WaitForSeconds{kExpandingRingInterval};
    BuildRing(true, i);
  }
}

void CirculaFlameEffectAttack::BuildRing(bool expanding, int ring) {
  for (const qf::Vec3& place : FlameLayout(expanding, ring)) {
    if (qf::GameObject* flame = qf::Instantiate(flamePrb, &transform())) flame->transform().SetLocalPosition(place);
  }
  if (auto* sphere = dynamic_cast<qf::SphereCollider*>(myCollider.get()))
    sphere->radius = ColliderRadius(expanding, ring);
  builtRings_ = ring;
}

}  // namespace game
