#pragma once
// A list of components in the order the scene registered them. Removing one leaves a hole (a null
// entry) found by binary search on the registration order, so removal does not shift the list;
// Compact closes the holes once nothing iterates the list.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace qf {

class Component;

struct ComponentList {
  struct Entry {
    std::uint64_t order;  // the component's registration order, kept after it is removed
    Component* component;
  };
  std::vector<Entry> entries;
  size_t holes = 0;

  void Add(std::uint64_t order, Component* c) { entries.push_back(Entry{order, c}); }
  // Leaves a hole where c was; false when it is not listed.
  bool Remove(std::uint64_t order, const Component* c) {
    auto it = std::lower_bound(entries.begin(), entries.end(), order,
                               [](const Entry& e, std::uint64_t o) { return e.order < o; });
    if (it == entries.end() || it->order != order || it->component != c) return false;
    it->component = nullptr;
    ++holes;
    return true;
  }
  // Leaves a hole at an index.
  void RemoveAt(size_t index) {
    if (!entries[index].component) return;
    entries[index].component = nullptr;
    ++holes;
  }
  void Compact() {
    if (holes == 0) return;
    std::erase_if(entries, [](const Entry& e) { return e.component == nullptr; });
    holes = 0;
  }
  void Clear() {
    entries.clear();
    holes = 0;
  }
};

}  // namespace qf
