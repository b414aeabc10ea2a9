#pragma once
// Fades and locks a whole subtree: alpha multiplies every graphic below; interactable false makes
// its selectables ignore input; blocksRaycasts false lets pointers pass through its graphics.

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace qf {

class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  void Fields(FieldVisitor& v) override {
    v("alpha", alpha);
    v("interactable", interactable);
    v("blocksRaycasts", blocksRaycasts);
  }
};

// Clips the node's children (not the node itself) to its rectangle, for scrolling lists.
class RectMask2D : public Component {};

}  // namespace qf
