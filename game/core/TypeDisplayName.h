#pragma once
// Readable names of the argument types of bus listeners, for the bus's warnings and errors:
// "int", "string", "Character*", "vector<MapGridData>" rather than compiler-mangled names.

#include <string>
#include <typeinfo>
#include <vector>

namespace game {

// The demangled name of a type with the "game::", "qf::" and "std::" prefixes removed.
std::string DemangledTypeName(const std::type_info& type);

template <class T>
struct TypeDisplayName {
  static std::string Get() { return DemangledTypeName(typeid(T)); }
};
template <>
struct TypeDisplayName<std::string> {
  static std::string Get() { return "string"; }
};
// Through the pointer type itself: game objects travel as pointers to classes that the bus's
// user may know only by a forward declaration.
template <class T>
struct TypeDisplayName<T*> {
  static std::string Get() { return DemangledTypeName(typeid(T*)); }
};
template <class T>
struct TypeDisplayName<const T> {
  static std::string Get() { return "const " + TypeDisplayName<T>::Get(); }
};
template <class T>
struct TypeDisplayName<T&> {
  static std::string Get() { return TypeDisplayName<T>::Get() + "&"; }
};
template <class T, class A>
struct TypeDisplayName<std::vector<T, A>> {
  static std::string Get() { return "vector<" + TypeDisplayName<T>::Get() + ">"; }
};

// "CallBack" for no arguments, otherwise "CallBack<int, string>".
template <class... Args>
std::string CallBackSignatureName() {
  if constexpr (sizeof...(Args) == 0) {
    return "CallBack";
  } else {
    std::string name = "CallBack<";
    bool first = true;
    ((name += (first ? "" : ", ") + TypeDisplayName<Args>::Get(), first = false), ...);
    return name + ">";
  }
}

}  // namespace game
