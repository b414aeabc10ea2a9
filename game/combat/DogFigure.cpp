/*
 * Builds a dog from boxes and capsules and lets the animator turn its joints. Awake creates a tree
 * of empty bone objects, then hangs the coloured shapes on them; LateUpdate copies the animator's
 * sampled rotations onto the bones by name. The bone names therefore tie together the two tables,
 * the bone map and the clips.
 */
#include "game/combat/DogFigure.h"

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace game {

namespace {

// One joint of the skeleton. Awake resolves the parent by name among the bones already made, so a
// parent must be listed before its children.
struct BoneSpec {
  const char* name;
  const char* parent;  // "" for the body
  qf::Vec3 joint;      // in the parent's space
};

// Joints of a dog of 0.75 at the withers; legs hang down from their joints.
const BoneSpec kBones[] = {
    {"Body", "", {0.0f, 0.52f, 0.0f}},
    {"Head", "Body", {0.0f, 0.14f, 0.34f}},
    {"Tail", "Body", {0.0f, 0.08f, -0.34f}},
    {"FrontLeftLeg", "Body", {-0.1f, -0.06f, 0.24f}},
    {"FrontRightLeg", "Body", {0.1f, -0.06f, 0.24f}},
    {"HindLeftLeg", "Body", {-0.1f, -0.06f, -0.24f}},
    {"HindRightLeg", "Body", {0.1f, -0.06f, -0.24f}},
};

enum class Paint { coat, patch, dark };

// One visible piece hung on a bone. The mesh is held as a function, so nothing is built until
// Awake calls it, once for each row.
struct ShapeSpec {
  const char* bone;
  const char* name;
  qf::MeshPtr (*make)();
  qf::Vec3 centre;
  Paint paint;
};

qf::MeshPtr Torso() {
  return qf::meshes::Box(qf::Vec3(0.26f, 0.24f, 0.66f));
}
qf::MeshPtr Chest() {
  return qf::meshes::Box(qf::Vec3(0.2f, 0.16f, 0.12f));
}
qf::MeshPtr Skull() {
  return qf::meshes::Box(qf::Vec3(0.2f, 0.19f, 0.2f));
}
qf::MeshPtr Muzzle() {
  return qf::meshes::Box(qf::Vec3(0.12f, 0.1f, 0.14f));
}
qf::MeshPtr Nose() {
  return qf::meshes::Box(qf::Vec3(0.05f, 0.04f, 0.03f));
}
qf::MeshPtr Ear() {
  return qf::meshes::Box(qf::Vec3(0.05f, 0.09f, 0.04f));
}
qf::MeshPtr TailShape() {
  return qf::meshes::Capsule(0.03f, 0.3f, 8, 4);
}
qf::MeshPtr Leg() {
  return qf::meshes::Capsule(0.045f, 0.42f, 8, 4);
}
qf::MeshPtr Paw() {
  return qf::meshes::Box(qf::Vec3(0.08f, 0.05f, 0.11f));
}

const ShapeSpec kShapes[] = {
    {"Body", "Torso", &Torso, {0.0f, 0.0f, 0.0f}, Paint::coat},
    {"Body", "Chest", &Chest, {0.0f, -0.06f, 0.3f}, Paint::patch},
    {"Head", "Skull", &Skull, {0.0f, 0.05f, 0.06f}, Paint::coat},
    {"Head", "Muzzle", &Muzzle, {0.0f, 0.0f, 0.2f}, Paint::patch},
    {"Head", "Nose", &Nose, {0.0f, 0.03f, 0.28f}, Paint::dark},
    {"Head", "LeftEar", &Ear, {-0.07f, 0.17f, 0.02f}, Paint::dark},
    {"Head", "RightEar", &Ear, {0.07f, 0.17f, 0.02f}, Paint::dark},
    {"Tail", "TailShape", &TailShape, {0.0f, 0.14f, 0.0f}, Paint::coat},
    {"FrontLeftLeg", "Leg", &Leg, {0.0f, -0.21f, 0.0f}, Paint::coat},
    {"FrontRightLeg", "Leg", &Leg, {0.0f, -0.21f, 0.0f}, Paint::coat},
    {"HindLeftLeg", "Leg", &Leg, {0.0f, -0.21f, 0.0f}, Paint::coat},
    {"HindRightLeg", "Leg", &Leg, {0.0f, -0.21f, 0.0f}, Paint::coat},
    {"FrontLeftLeg", "Paw", &Paw, {0.0f, -0.44f, 0.02f}, Paint::patch},
    {"FrontRightLeg", "Paw", &Paw, {0.0f, -0.44f, 0.02f}, Paint::patch},
    {"HindLeftLeg", "Paw", &Paw, {0.0f, -0.44f, 0.02f}, Paint::patch},
    {"HindRightLeg", "Paw", &Paw, {0.0f, -0.44f, 0.02f}, Paint::patch},
};

const qf::Vec4 kDark{0.118f, 0.106f, 0.094f, 1.0f};

}  // namespace

// Built on the first call and kept for the program's life, so the returned reference stays valid.
// The order is that of kBones, parents first.
const std::vector<std::string>& DogFigure::BoneNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const BoneSpec& b : kBones) out.emplace_back(b.name);
    return out;
  }();
  return names;
}

// Null for an unknown name, and for every name before Awake has filled the map.
qf::GameObject* DogFigure::Bone(const std::string& name) const {
  const auto it = bones_.find(name);
  return it == bones_.end() ? nullptr : it->second.get();
}

void DogFigure::Awake() {
  qf::Scene& scene = gameObject()->scene();
  for (const BoneSpec& spec : kBones) {
    // An empty parent name attaches the bone to the figure's own object, so moving that object
    // carries the whole dog.
    qf::GameObject* parent = spec.parent[0] ? Bone(spec.parent) : gameObject();
    qf::GameObject* bone = scene.CreateObject(spec.name, &parent->transform());
    bone->transform().SetLocalPosition(spec.joint);
    bones_[spec.name] = bone;
  }
  // Needs the finished bone map, because the bone found here is dereferenced without a null check;
  // each bone named in kShapes must exist in kBones.
  for (const ShapeSpec& spec : kShapes) {
    qf::GameObject* shape = scene.CreateObject(spec.name, &Bone(spec.bone)->transform());
    shape->transform().SetLocalPosition(spec.centre);
    // The colours are read only here, so changing coat or patch after Awake does not repaint the
    // dog.
    const qf::Vec4 colour = spec.paint == Paint::coat ? coat : spec.paint == Paint::patch ? patch : kDark;
    shape->AddComponent<qf::MeshRenderer>(spec.make(), qf::MakeMaterial(colour));
  }
}

// Only rotations are applied, so joints keep their offsets and limbs cannot stretch. Pose entries
// that name no bone are skipped, and a bone missing from the pose keeps its last rotation. Without
// an animator the dog stays as built.
void DogFigure::LateUpdate() {
  auto* animator = GetComponent<qf::Animator>();
  if (!animator) return;
  for (const auto& [name, rotation] : animator->SampledPose()) {
    if (qf::GameObject* bone = Bone(name)) bone->transform().SetLocalRotation(rotation);
  }
}

void DogFigure::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("coat", coat);
  v("patch", patch);
}

}  // namespace game
