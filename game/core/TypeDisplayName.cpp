/*
 * Turns a type_info into a readable name, demangled where the ABI header exists and stripped of
 * namespace prefixes.
 */
#include "game/core/TypeDisplayName.h"

#include <cstdlib>
#include <memory>
#include <string_view>

#if defined(__GNUG__)
#include <cxxabi.h>
#endif

namespace game {

namespace {
void EraseAll(std::string& text, std::string_view what) {
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
}
}  // namespace

std::string DemangledTypeName(const std::type_info& type) {
  std::string name = type.name();
#if defined(__GNUG__)
  int status = 0;
  // The demangler allocates with malloc, so the buffer is released with free.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  if (status == 0 && demangled) name = demangled.get();
#endif
  // Order matters: with "std::" removed first, "std::__cxx11::" would no longer match and
  // "__cxx11::" would stay in the name.
  for (std::string_view prefix : {"(anonymous namespace)::", "game::", "qf::", "std::__cxx11::", "std::"})
    EraseAll(name, prefix);
  return name;
}

}  // namespace game
