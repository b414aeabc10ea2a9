/*
 * Maps either kind of Ref target to its GameObject; null stays null.
 */
#include "engine/core/Fields.h"

namespace qf::detail {

GameObject* ObjectOf(Component* c) { return c ? c->gameObject() : nullptr; }
GameObject* ObjectOf(GameObject* g) { return g; }

}  // namespace qf::detail
