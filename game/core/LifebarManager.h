#pragma once
// The component on "Canvas/Lifebars", the parent of every floating lifebar and special-attack tip
// (GM.lifebarManager). The end of a level destroys its children. Bars are made by CreateLifebar
// (game/overlay/CreateLifebar.h).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class Lifebar;

class LifebarManager : public qf::Component {
 public:
  std::vector<qf::Ref<Lifebar>> lifebars;  // every bar made under this node, in creation order

  void Fields(qf::FieldVisitor& v) override;
};

}  // namespace game
