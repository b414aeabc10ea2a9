/*
 * Turns local placements into cached world placements and keeps the tree of parents and children
 * consistent. Setters write local values and mark the transform and its descendants stale; the
 * next world question recomputes, going up through stale parents first. World setters convert to
 * local values through the parent, so they end in the same stale marking. Reparenting also keeps
 * the scene's roots in step, since a transform is listed either among its parent's children or
 * among the roots.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace qf {

// Scale applies first, then rotation, then translation. The world scale is a per-axis product that
// ignores rotation between levels, so it can differ from what the matrix does under a turned,
// unevenly scaled parent.
void Transform::Recompute() const {
  const Mat4 local =
      glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) * glm::scale(Mat4(1.0f), localScale_);
  if (parent_) {
    const WorldPlacement& up = parent_->World();
    world_.matrix = up.matrix * local;
    world_.rotation = up.rotation * localRotation_;
    world_.scale = up.scale * localScale_;
  } else {
    world_.matrix = local;
    world_.rotation = localRotation_;
    world_.scale = localScale_;
  }
  stale_ = false;
}

// A stale transform's children are stale already, so the walk stops there.
void Transform::MarkTreeStale() {
  stale_ = true;
  for (Transform* child : children_)
    if (!child->stale_) child->MarkTreeStale();
}

void Transform::SetPosition(const Vec3& p) {
  SetLocalPosition(parent_ ? Vec3(parent_->worldToLocalMatrix() * Vec4(p, 1.0f)) : p);
}

// World rotation is parent times local, so the parent's inverse goes on the left.
void Transform::SetRotation(const Quat& q) {
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
  MarkStale();
}

Vec3 Transform::TransformPoint(const Vec3& p) const {
  return Vec3(localToWorldMatrix() * Vec4(p, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
  return Vec3(worldToLocalMatrix() * Vec4(p, 1.0f));
}

Vec3 Transform::TransformVector(const Vec3& v) const {
  return Vec3(localToWorldMatrix() * Vec4(v, 0.0f));
}

void Transform::Translate(const Vec3& delta, Space space) {
  if (space == Space::Self) {
    SetPosition(position() + TransformDirection(delta));
  } else {
    SetPosition(position() + delta);
  }
}

void Transform::Rotate(const Vec3& eulerDegrees, Space space) {
  const Quat r = EulerDegrees(eulerDegrees);
  // Multiplying on the right turns about the transform's own axes, on the left about the world's.
  if (space == Space::Self) {
    SetLocalRotation(localRotation_ * r);
  } else {
    SetRotation(r * rotation());
  }
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
  const Vec3 dir = target - position();
  if (glm::length(dir) < 1e-6f) return;
  SetRotation(LookRotation(dir, worldUp));
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

// The walk starts at this transform, so it counts as its own child; SetParent relies on that to
// refuse a transform as its own parent.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(*this))
    throw std::logic_error("cannot parent '" + gameObject_->name + "' under its own descendant");
  Scene& scene = gameObject_->scene();
  const bool wasActive = gameObject_->activeInHierarchy();

  // Read before the link changes, because these answers depend on the old parent.
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 worldScale = lossyScale();

  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  } else {
    scene.RemoveRoot(this);
  }
  parent_ = newParent;
  if (parent_) {
    parent_->children_.push_back(this);
  } else {
    scene.AddRoot(this);
  }
  MarkStale();
  Scene::RefreshActive(*gameObject_);

  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // Divides out the new parent's scale: world 2 under parent 4 gives local 0.5. An axis where
    // the parent's scale is 0 cannot be divided and takes the world value.
    const Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1.0f);
    SetLocalScale(Vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                       parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                       parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z));
  }
  scene.OnActivationMaybeChanged(*gameObject_, wasActive);
}

int Transform::GetSiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : gameObject_->scene().RootTransforms();
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

namespace {
// The index counts after the removal: moving A to 1 in [A, B, C] gives [B, A, C]. Clamping lets
// the huge index from SetAsLastSibling mean the end.
void MoveTo(std::vector<Transform*>& list, Transform* t, int index) {
  list.erase(std::remove(list.begin(), list.end(), t), list.end());
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, t);
}
}  // namespace

void Transform::SetSiblingIndex(int index) {
  if (parent_) {
    MoveTo(parent_->children_, this, index);
  } else {
    gameObject_->scene().MoveRoot(this, index);
  }
}

void Transform::SetAsLastSibling() {
  SetSiblingIndex(1 << 30);
}

// Goes down one level per name, taking the first matching child in sibling order; a later child of
// the same name is not tried if the rest of the path fails. Empty parts are skipped, so "a//b"
// equals "a/b".
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    const Transform* next = nullptr;
    for (Transform* child : current->children_) {
      if (child->gameObject_->name == part) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
  }
  return const_cast<Transform*>(current);
}

std::string Transform::Path() const {
  std::string path = gameObject_->name;
  for (const Transform* t = parent_; t; t = t->parent_) path = t->gameObject_->name + "/" + path;
  return path;
}

}  // namespace qf
