/*
 * Looks up components by type on one object, down its subtree or up its parents. Lookups go
 * through components_ in the order of adding and test with IsA before casting, so T may also be an
 * interface. The object owns its components and holds its transform by value, so the pointers
 * returned are borrowed and end with it. Both downward searches skip the whole subtree of an
 * inactive object unless includeInactive is set.
 */
#pragma once
// A named node of the scene with a transform and owned components.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Transform.h"

namespace qf {

class Scene;

class GameObject : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }

  bool activeSelf() const { return activeSelf_; }
  // Active itself and under active parents; kept up to date by SetActive and re-parenting.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);
  bool CompareTag(std::string_view t) const { return tag == t; }
  bool IsDestroying() const { return destroying_; }

  // Constructs the component, then hands it to the overload below, which takes ownership and
  // registers it. The constructor of T thus runs before gameObject_ is set and must not use it.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component* AddComponent(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (IsA<T>(*c)) return ComponentCast<T>(c.get());
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (IsA<T>(*c)) out.push_back(ComponentCast<T>(c.get()));
    return out;
  }
  // Searches this object, then its descendants depth first in sibling order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  friend class Transform;
  friend class Component;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;
  Scene* scene_;
  Transform transform_;
  // Declared after transform_ and so destroyed before it: a component's destructor can still reach
  // the transform.
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  // Cached so that a check need not climb the parents. Under an inactive parent, an object with
  // activeSelf_ true has false here.
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
};

// Defined here because it needs the complete GameObject. It requires gameObject_ to be set, so it
// works only after the component has been added.
template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

// Stops at the first match. For A with children B and C, where B has a child D, the order is A, B,
// D, C.
template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (int i = 0; i < transform_.childCount(); ++i)
    if (T* t = transform_.GetChild(i)->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive);
  return out;
}

// Appends to one shared vector through the whole recursion, so an object's components come before
// those of its descendants. Unlike GetComponentInChildren it takes every match on each object.
template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return;
  for (auto& c : components_)
    if (IsA<T>(*c)) out.push_back(ComponentCast<T>(c.get()));
  for (const Transform* child : transform_.children()) child->gameObject()->CollectInChildren(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
  // Begins with this object itself, so a match here wins over one on a parent. Activity is not
  // considered.
  for (const Transform* t = &transform_; t; t = t->parent())
    if (T* c = t->gameObject()->GetComponent<T>()) return c;
  return nullptr;
}

}  // namespace qf
