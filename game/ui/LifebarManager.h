#pragma once
// The component on "Canvas/Lifebars", the parent of every floating lifebar and special-attack tip.
// CreateLifebar is the character's hook: the character core calls it when a bar must show.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/Lifebar.h"

namespace game {

class LifebarTarget;

class LifebarManager : public qf::Component {
 public:
  std::vector<qf::Ref<Lifebar>> lifebars;  // kept for the character core; nothing reads it yet

  // A floating lifebar for a character: instantiated from Lifebar::TemplatePath under
  // "Canvas/Lifebars", following the character's node at its height, both fills drawn, and
  // registered with GM.OnUpdate. The caller keeps the bar and takes its hurtTextBox as its own.
  // Null when there is no "Canvas/Lifebars" or the template is missing.
  static Lifebar* CreateLifebar(LifebarTarget& character);

  void Fields(qf::FieldVisitor& v) override;
};

}  // namespace game
