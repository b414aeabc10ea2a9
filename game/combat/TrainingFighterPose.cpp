/*
 * Builds a bone figure once in Awake, then passes it the animator's sampled pose in each
 * LateUpdate, doing nothing when the BoneFigure is absent.
 */
#include "game/combat/TrainingFighterPose.h"

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/BoneFigure.h"
#include "engine/render/SwordTrail.h"

namespace game {

void TrainingFighterPose::Awake() {
  auto* figure = GetComponent<qf::BoneFigure>();
  if (!figure) return;
  qf::FigureStyle style;
  style.body = robe;
  style.accent = accent;
  style.sword = sword;
  figure->Build(style);
  // Every swing reads by the ink trail of its blade.
  qf::Transform* blade = sword ? figure->Bone("Sword") : nullptr;
  // Also the way out for a figure without a sword, whose blade is null and gets no trail.
  if (!blade) return;
  auto* trail = blade->gameObject()->AddComponent<qf::SwordTrail>();
  // Base and tip differ only along the blade's local z, from 0.25 to 0.95, so the trail spans 0.7
  // units.
  trail->baseOffset = qf::Vec3(0.0f, 0.0f, 0.25f);
  trail->tipOffset = qf::Vec3(0.0f, 0.0f, 0.95f);
  trail->lifetime = 0.22f;
  trail->headColor = qf::Vec4(0.118f, 0.106f, 0.094f, 0.55f);
  // The head's colour at alpha 0, so the trail fades out without changing hue.
  trail->tailColor = qf::Vec4(0.118f, 0.106f, 0.094f, 0.0f);
}

void TrainingFighterPose::LateUpdate() {
  auto* figure = GetComponent<qf::BoneFigure>();
  auto* animator = GetComponent<qf::Animator>();
  if (!figure || !animator) return;
  const auto pose = animator->SampledPose();
  // An empty pose is skipped, which leaves the figure as it was last posed.
  if (!pose.empty()) figure->SetPose(pose);
}

void TrainingFighterPose::Fields(qf::FieldVisitor& v) {
  v("robe", robe);
  v("accent", accent);
  v("sword", sword);
}

}  // namespace game
