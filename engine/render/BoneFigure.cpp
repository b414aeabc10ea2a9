/*
 * Builds a jointed fighter out of simple meshes and poses it by rotating its bones. The kBones
 * table drives everything: Build walks it to create one object per bone, each with a separate
 * child that carries the mesh, and records the bones by name in bones_. Posing then finds a bone
 * by name and sets its local rotation, which swings everything attached below it. Meshes are made
 * once and shared by all figures, while materials are made from each figure's style.
 */
#include "engine/render/BoneFigure.h"

#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"

namespace qf {

namespace {

enum class Shape { Box, Capsule, Sphere, Cylinder };

// One row of the skeleton. A parent's row must come before its children's, because Build looks the
// parent up among the bones already made.
struct BoneSpec {
  const char* name;
  const char* parent;  // "" for the root bone
  Vec3 joint;          // in the parent's space (the figure's for the root)
  Shape shape;
  Vec3 size;    // box size, or (radius, height, -) for round shapes
  Vec3 centre;  // of the shape, in the bone's space
  int colour;   // 0 body, 1 accent, 2 skin, 3 hair, 4 blade
};

// Proportions of a 1.8-unit fighter; limbs hang down from their joints.
const BoneSpec kBones[] = {
    {"Hips", "", {0.0f, 0.95f, 0.0f}, Shape::Box, {0.34f, 0.16f, 0.2f}, {0.0f, 0.0f, 0.0f}, 1},
    {"Spine", "Hips", {0.0f, 0.06f, 0.0f}, Shape::Capsule, {0.17f, 0.56f, 0.0f}, {0.0f, 0.26f, 0.0f}, 0},
    {"Head", "Spine", {0.0f, 0.55f, 0.0f}, Shape::Sphere, {0.12f, 0.0f, 0.0f}, {0.0f, 0.15f, 0.0f}, 2},
    {"LeftArm", "Spine", {-0.23f, 0.47f, 0.0f}, Shape::Capsule, {0.055f, 0.32f, 0.0f}, {0.0f, -0.14f, 0.0f}, 0},
    {"LeftForearm", "LeftArm", {0.0f, -0.29f, 0.0f}, Shape::Capsule, {0.05f, 0.3f, 0.0f}, {0.0f, -0.13f, 0.0f}, 1},
    {"RightArm", "Spine", {0.23f, 0.47f, 0.0f}, Shape::Capsule, {0.055f, 0.32f, 0.0f}, {0.0f, -0.14f, 0.0f}, 0},
    {"RightForearm", "RightArm", {0.0f, -0.29f, 0.0f}, Shape::Capsule, {0.05f, 0.3f, 0.0f}, {0.0f, -0.13f, 0.0f}, 1},
    {"Sword", "RightForearm", {0.0f, -0.29f, 0.0f}, Shape::Box, {0.035f, 0.012f, 0.9f}, {0.0f, 0.0f, 0.5f}, 4},
    {"LeftThigh", "Hips", {-0.1f, -0.03f, 0.0f}, Shape::Capsule, {0.075f, 0.48f, 0.0f}, {0.0f, -0.22f, 0.0f}, 0},
    {"LeftShin", "LeftThigh", {0.0f, -0.45f, 0.0f}, Shape::Capsule, {0.06f, 0.46f, 0.0f}, {0.0f, -0.21f, 0.0f}, 3},
    {"RightThigh", "Hips", {0.1f, -0.03f, 0.0f}, Shape::Capsule, {0.075f, 0.48f, 0.0f}, {0.0f, -0.22f, 0.0f}, 0},
    {"RightShin", "RightThigh", {0.0f, -0.45f, 0.0f}, Shape::Capsule, {0.06f, 0.46f, 0.0f}, {0.0f, -0.21f, 0.0f}, 3},
};

MeshPtr MakeShape(const BoneSpec& spec) {
  switch (spec.shape) {
    case Shape::Box:
      return meshes::Box(spec.size);
    case Shape::Capsule:
      return meshes::Capsule(spec.size.x, spec.size.y, 12, 6);
    case Shape::Sphere:
      return meshes::Sphere(spec.size.x, 14, 10);
    case Shape::Cylinder:
      return meshes::Cylinder(spec.size.x, spec.size.y, 12);
  }
  // Reached only by a value outside the enumerators.
  return nullptr;
}

// Every figure draws the same shapes (a figure's scale is its root bone's), so they are made once
// and shared: the renderer then draws each part of all figures as one instanced draw.
struct FigureShapes {
  std::vector<MeshPtr> bones;  // in the order of kBones
  MeshPtr guard, grip;
};

// Built on first use and kept until the program ends. bones runs parallel to kBones, so Build can
// use one index for both.
const FigureShapes& Shapes() {
  static const FigureShapes shapes = [] {
    FigureShapes s;
    for (const BoneSpec& spec : kBones) s.bones.push_back(MakeShape(spec));
    s.guard = meshes::Box(Vec3(0.14f, 0.03f, 0.025f));
    s.grip = meshes::Box(Vec3(0.03f, 0.03f, 0.14f));
    return s;
  }();
  return shapes;
}

}  // namespace

// Lists every bone in the table, Sword included, even for a figure built without one.
const std::vector<std::string>& BoneFigure::BoneNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const BoneSpec& b : kBones) out.emplace_back(b.name);
    return out;
  }();
  return names;
}

void BoneFigure::Awake() {
  if (!built()) Build();
}

// Replaces any earlier skeleton, so a figure can be rebuilt in another style. Pointers obtained
// from Bone before the call must be fetched again.
void BoneFigure::Build(const FigureStyle& style) {
  Scene& scene = gameObject()->scene();
  // Only the root bone sits directly under the figure, and the rest hang below it, so it is the
  // one destroyed here. Bones whose object is already gone are skipped.
  for (auto& [name, bone] : bones_)
    if (bone && bone->transform().parent() == &transform()) scene.Destroy(bone.get());
  bones_.clear();
  // The order must match the indices in BoneSpec::colour: the shins' 3 picks style.hair.
  const Vec4 colours[] = {style.body, style.accent, style.skin, style.hair, style.blade};
  const FigureShapes& shapes = Shapes();
  for (size_t i = 0; i < std::size(kBones); ++i) {
    const BoneSpec& spec = kBones[i];
    // Skips the row but not its index, so the remaining bones still match their shapes.
    if (!style.sword && std::string_view(spec.name) == "Sword") continue;
    Transform* parent = spec.parent[0] ? Bone(spec.parent) : &transform();
    GameObject* bone = scene.CreateObject(spec.name, parent);
    // The scale is applied once, at the root, and passes down the hierarchy. At scale 2 the hips
    // stand at 1.9 and the spine's unscaled 0.06 becomes 0.12; scaling the child joints here too
    // would double the effect.
    bone->transform().SetLocalPosition(spec.joint * (spec.parent[0] ? 1.0f : style.scale));
    if (!spec.parent[0]) bone->transform().SetLocalScale(Vec3(style.scale));
    bones_.emplace(spec.name, Ref<GameObject>(bone));
    const bool blade = std::string_view(spec.name) == "Sword";
    // The bone itself stays, so it can still be found and posed without a visible blade.
    if (blade && !style.swordShapes) continue;
    // The mesh has its own object so that the bone's origin remains the joint: an upper arm is
    // centred 0.14 below the shoulder and swings around it.
    GameObject* shape = scene.CreateObject(std::string(spec.name) + "Shape", &bone->transform());
    shape->transform().SetLocalPosition(spec.centre);
    shape->AddComponent<MeshRenderer>(shapes.bones[i], MakeMaterial(colours[spec.colour]));
  }
  if (style.sword && style.swordShapes) {
    // A guard and a dark grip, so the blade reads as a sword.
    Transform* sword = Bone("Sword");
    // Bone("Sword") was created in the loop above, since style.sword is set in this branch.
    GameObject* guard = scene.CreateObject("SwordGuard", sword);
    guard->transform().SetLocalPosition(Vec3(0.0f, 0.0f, 0.06f));
    guard->AddComponent<MeshRenderer>(shapes.guard, MakeMaterial(style.hair));
    GameObject* grip = scene.CreateObject("SwordGrip", sword);
    grip->transform().SetLocalPosition(Vec3(0.0f, 0.0f, -0.02f));
    grip->AddComponent<MeshRenderer>(shapes.grip, MakeMaterial(style.accent));
  }
}

// Gives null for an unknown name, for a bone left out by the style and for one whose object has
// since been destroyed.
Transform* BoneFigure::Bone(std::string_view name) const {
  auto it = bones_.find(name);
  if (it == bones_.end() || !it->second) return nullptr;
  return &it->second->transform();
}

bool BoneFigure::SetBoneRotation(std::string_view name, const Quat& localRotation) {
  Transform* bone = Bone(name);
  if (!bone) return false;
  bone->SetLocalRotation(localRotation);
  return true;
}

// Names without a bone are ignored, so a pose that includes Sword also fits an unarmed figure.
// Bones the pose does not mention keep their rotation.
void BoneFigure::SetPose(const std::map<std::string, Quat>& pose) {
  for (const auto& [name, rotation] : pose) SetBoneRotation(name, rotation);
}

// Build sets no rotations, so identity is the rest pose with the limbs hanging down. Joint
// positions and scale are left alone.
void BoneFigure::ResetPose() {
  for (auto& [name, bone] : bones_)
    if (bone) bone->transform().SetLocalRotation(IdentityQuat());
}

}  // namespace qf
