/*
 * Builds the fighter's bone figure once in Awake and then feeds it poses. The figure must be built
 * before the attachments are hung, because their bones are looked up in it. LateUpdate passes the
 * animator's sampled pose on, and does nothing while either component is missing.
 */
#include "game/combat/FighterFigure.h"

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/BoneFigure.h"

namespace game {

void FighterFigure::Awake() {
  auto* figure = GetComponent<qf::BoneFigure>();
  if (!figure) figure = gameObject()->AddComponent<qf::BoneFigure>();
  qf::FigureStyle style;
  style.body = robe;
  style.accent = accent;
  style.hair = hair;
  style.sword = true;
  style.swordShapes = sword;
  style.scale = scale;
  figure->Build(style);
  // Stops at the shorter list: three bones with two objects hang two. A missing object or bone
  // only warns, and the rest are still hung.
  for (size_t i = 0; i < attachObjects.size() && i < attachBones.size(); ++i) {
    qf::GameObject* object = attachObjects[i].get();
    qf::Transform* bone = figure->Bone(attachBones[i]);
    if (!object || !bone) {
      qf::log::Warningf("FighterFigure on '{}': nothing to hang on bone '{}'", gameObject()->name, attachBones[i]);
      continue;
    }
    object->transform().SetParent(bone, false);
  }
}

void FighterFigure::LateUpdate() {
  auto* figure = GetComponent<qf::BoneFigure>();
  auto* animator = GetComponent<qf::Animator>();
  if (!figure || !animator) return;
  const auto pose = animator->SampledPose();
  // An empty sample is skipped, so the figure keeps its last pose.
  if (!pose.empty()) figure->SetPose(pose);
}

void FighterFigure::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("robe", robe);
  v("accent", accent);
  v("hair", hair);
  v("sword", sword);
  v("scale", scale);
  v("attachBones", attachBones);
  v("attachObjects", attachObjects);
}

}  // namespace game
