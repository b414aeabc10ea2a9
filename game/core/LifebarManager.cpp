/*
 * Hands field visiting to the component base alone; lifebars is not offered to the visitor.
 */
#include "game/core/LifebarManager.h"

#include "engine/core/Fields.h"

namespace game {

void LifebarManager::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
}

}  // namespace game
