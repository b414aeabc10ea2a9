#include "game/ui/CharacterGetWindow.h"

#include "engine/core/Fields.h"

namespace game {

void CharacterGetWindow::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
}

}  // namespace game
