/*
 * Swaps the store's root for the length of one call and puts the old one back, even when the
 * callback throws.
 */
#include "tests/engine_ui/ResourceRoot.h"

#include "engine/resources/ResourceStore.h"

namespace qf::test {

void WithResourceRoot(const std::filesystem::path& root, const std::function<void()>& fn) {
  ResourceStore& store = ResourceStore::Instance();
  const auto previous = store.root();
  store.SetRoot(root);
  try {
    fn();
  } catch (...) {
    store.SetRoot(previous);
    throw;
  }
  store.SetRoot(previous);
}

}  // namespace qf::test
