/*
 * Binds the repeater's settings by name; absent keys keep their defaults.
 */
#include "engine/bt/Decorators.h"

#include "engine/bt/TaskFields.h"

namespace qf::bt {

void Repeater::Fields(TaskFields& f) {
  f("count", count);
  f("repeatForever", repeatForever);
  f("endOnFailure", endOnFailure);
}

}  // namespace qf::bt
