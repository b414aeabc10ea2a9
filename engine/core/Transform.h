#pragma once
// Placement of a game object: local position, rotation and scale relative to its parent, and the
// ordered list of its children (sibling order is also the UI's draw order). The world placement is
// cached: a change of the local placement or of the parent marks the transform and everything
// below it stale, and the next question recomputes it from the parent's (so a transform that is
// up to date has up-to-date parents, and a stale one has stale children).

#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace qf {

class GameObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(GameObject& owner) : gameObject_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return gameObject_; }

  // Local placement.
  const Vec3& localPosition() const { return localPosition_; }
  // Setting what is already there (the UI's layout does every frame) keeps the cache.
  void SetLocalPosition(const Vec3& p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    MarkStale();
  }
  const Quat& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    MarkStale();
  }
  Vec3 localEulerAngles() const { return ToEulerDegrees(localRotation_); }
  void SetLocalEulerAngles(const Vec3& degrees) {
    localRotation_ = EulerDegrees(degrees);
    MarkStale();
  }
  const Vec3& localScale() const { return localScale_; }
  void SetLocalScale(const Vec3& s) {
    if (s == localScale_) return;
    localScale_ = s;
    MarkStale();
  }

  // World placement.
  Vec3 position() const { return Vec3(World().matrix[3]); }
  void SetPosition(const Vec3& p);
  Quat rotation() const { return World().rotation; }
  void SetRotation(const Quat& q);
  Vec3 eulerAngles() const { return ToEulerDegrees(rotation()); }
  void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerDegrees(degrees)); }
  Vec3 lossyScale() const { return World().scale; }

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }

  const Mat4& localToWorldMatrix() const { return World().matrix; }
  Mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
  Vec3 TransformPoint(const Vec3& p) const;
  Vec3 InverseTransformPoint(const Vec3& p) const;
  Vec3 TransformDirection(const Vec3& d) const { return rotation() * d; }
  Vec3 InverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }
  Vec3 TransformVector(const Vec3& v) const;

  void Translate(const Vec3& delta, Space space = Space::Self);
  void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
  // Turns forward towards a world point.
  void LookAt(const Vec3& target, const Vec3& worldUp = kUp);
  void LookAt(const Transform& target, const Vec3& worldUp = kUp) { LookAt(target.position(), worldUp); }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  Transform& root();
  // With worldPositionStays the world placement is kept and the local one recomputed.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform& other) const;
  // Finds a descendant by a path of child names ("a/b"); "" finds this transform.
  Transform* Find(std::string_view path) const;
  // Path of names from the root ("Canvas/Lifebars").
  std::string Path() const;

 private:
  friend class Scene;
  friend class GameObject;
  struct WorldPlacement {
    Mat4 matrix{1.0f};
    Quat rotation = IdentityQuat();
    Vec3 scale{1.0f};
  };
  const WorldPlacement& World() const {
    if (stale_) Recompute();
    return world_;
  }
  void Recompute() const;
  void MarkStale() {
    if (!stale_) MarkTreeStale();
  }
  void MarkTreeStale();
  GameObject* gameObject_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  size_t rootSlot_ = 0;  // position among the scene's roots while this is a root
  Vec3 localPosition_{0.0f};
  Quat localRotation_ = IdentityQuat();
  Vec3 localScale_{1.0f};
  mutable WorldPlacement world_;
  mutable bool stale_ = true;
};

}  // namespace qf
