/*
 * Keeps two unrelated counters for the life of the process: one numbers concrete classes, the
 * other asked-for types.
 */
#include "engine/core/ComponentType.h"

#include <typeindex>
#include <unordered_map>

namespace qf::detail {

std::uint32_t ComponentClassId(const std::type_info& type) {
  static std::unordered_map<std::type_index, std::uint32_t> ids;
  // The size is read before the insert, so the first class gets 0, the next 1, without gaps.
  const auto [it, added] = ids.try_emplace(std::type_index(type), static_cast<std::uint32_t>(ids.size()));
  return it->second;
}

std::uint32_t NextComponentQueryId() {
  static std::uint32_t next = 0;
  return next++;
}

}  // namespace qf::detail
