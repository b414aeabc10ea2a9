#pragma once
// Type tests on components without a dynamic_cast per test. Every concrete component class gets a
// dense id the first time it is tested; for each asked-for type T a table remembers, per concrete
// id, whether that class is a T. The answer depends on the concrete class only, so after the first
// test of each (T, class) pair a test is one table read. Used from the main thread only.

#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace qf {

namespace detail {
// The dense id of a concrete component class (the same for every instance).
std::uint32_t ComponentClassId(const std::type_info& type);
// A new dense id for an asked-for type (one per T, see ComponentQueryId).
std::uint32_t NextComponentQueryId();

template <class T>
std::vector<std::int8_t>& ComponentAnswers() {
  static std::vector<std::int8_t> answers;  // by class id: 0 not asked yet, 1 is a T, -1 is not
  return answers;
}
}  // namespace detail

inline std::uint32_t Component::classId() const {
  if (classId_ == kNoClassId) classId_ = detail::ComponentClassId(typeid(*this));
  return classId_;
}

// Whether the component is a T (a class derived from Component, or an interface it implements).
template <class T>
bool IsA(const Component& component) {
  if constexpr (std::is_base_of_v<T, Component>) {
    return true;
  } else {
    const std::uint32_t id = component.classId();
    std::vector<std::int8_t>& answers = detail::ComponentAnswers<T>();
    if (id < answers.size() && answers[id] != 0) return answers[id] > 0;
    if (id >= answers.size()) answers.resize(id + 1, 0);
    answers[id] = dynamic_cast<const T*>(&component) ? 1 : -1;
    return answers[id] > 0;
  }
}

// The component as a T once IsA<T> has said yes: a plain pointer adjustment where T derives from
// Component without a virtual base, a dynamic_cast otherwise (interfaces).
template <class T>
T* ComponentCast(Component* component) {
  if constexpr (requires { static_cast<T*>(std::declval<Component*>()); }) {
    return static_cast<T*>(component);
  } else {
    return dynamic_cast<T*>(component);
  }
}

template <class T>
T* ComponentAs(Component* component) {
  return component && IsA<T>(*component) ? ComponentCast<T>(component) : nullptr;
}

// A dense id per asked-for type, for tables indexed by type (the scene's lists of components).
template <class T>
std::uint32_t ComponentQueryId() {
  static const std::uint32_t id = detail::NextComponentQueryId();
  return id;
}

}  // namespace qf
