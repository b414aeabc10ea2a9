/*
 * Sorts every visited field by its type, at compile time, into one of three virtual hooks, and
 * passes a getter and a setter in place of the field. A concrete visitor therefore deals only in
 * JSON and GameObject pointers and needs no knowledge of Ref. The lambdas capture the field by
 * reference, so they may be called only while its component is alive. GameObject.h comes in
 * halfway because the template bodies below it use the complete class.
 */
#pragma once
// Field reflection: a component lists its configurable fields once, in Fields(FieldVisitor&),
// and the same list serves template binding, cloning and inspection (driver, tools).

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/JsonMath.h"
#include "engine/core/Ref.h"

namespace qf {

class GameObject;
class Component;

template <class T>
struct IsRef : std::false_type {};
// Matches exactly Ref<T> and exposes T, which the visitor needs to pick the right component when
// setting.
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct IsRefList : std::false_type {};
template <class T>
struct IsRefList<std::vector<Ref<T>>> : std::true_type {
  using Target = T;
};

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  // A plain value expressed as JSON.
  virtual void Value(std::string_view name, const std::function<nlohmann::json()>& get,
                     const std::function<void(const nlohmann::json&)>& set) = 0;
  // A reference to another object (a component reference is stored as its object).
  virtual void Reference(std::string_view name, const std::function<GameObject*()>& get,
                         const std::function<void(GameObject*)>& set) = 0;
  virtual void ReferenceList(std::string_view name, const std::function<std::vector<GameObject*>()>& get,
                             const std::function<void(const std::vector<GameObject*>&)>& set) = 0;

  template <class T>
  void operator()(std::string_view name, T& field);
};

namespace detail {
GameObject* ObjectOf(Component* c);
GameObject* ObjectOf(GameObject* g);
template <class T>
T* Pick(GameObject* g);
}  // namespace detail

}  // namespace qf

#include "engine/core/GameObject.h"

namespace qf {

namespace detail {
// The way back from an object to what a Ref<T> points at: the object itself, or its first
// component that is a T. Gives null for a null object or one without such a component.
template <class T>
T* Pick(GameObject* g) {
  if (!g) return nullptr;
  if constexpr (std::is_same_v<T, GameObject>) {
    return g;
  } else {
    return g->GetComponent<T>();
  }
}
}  // namespace detail

template <class T>
void FieldVisitor::operator()(std::string_view name, T& field) {
  if constexpr (IsRef<T>::value) {
    using Target = typename IsRef<T>::Target;
    Reference(
        name, [&field]() -> GameObject* { return field ? detail::ObjectOf(field.get()) : nullptr; },
        [&field](GameObject* g) { field = Ref<Target>(detail::Pick<Target>(g)); });
  } else if constexpr (IsRefList<T>::value) {
    using Target = typename IsRefList<T>::Target;
    ReferenceList(
        name,
        [&field]() {
          std::vector<GameObject*> out;
          // An empty reference becomes a null entry instead of being skipped, so positions in the
          // list match those in the field.
          for (auto& r : field) out.push_back(r ? detail::ObjectOf(r.get()) : nullptr);
          return out;
        },
        [&field](const std::vector<GameObject*>& objs) {
          // Replaces the old contents. An object without a matching component still adds an empty
          // reference, so the field ends up as long as the given list.
          field.clear();
          for (GameObject* g : objs) field.push_back(Ref<Target>(detail::Pick<Target>(g)));
        });
  } else {
    // Anything that is not a reference must convert to and from JSON; the glm types do so through
    // JsonMath.h. The getter returns a copy, so changing that JSON leaves the field alone until
    // the setter is called.
    Value(
        name, [&field]() { return nlohmann::json(field); },
        [&field](const nlohmann::json& j) { j.get_to(field); });
  }
}

}  // namespace qf
