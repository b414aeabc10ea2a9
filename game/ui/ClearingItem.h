#pragma once
// One award entry of the settlement.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace game {

class ClearingItem : public qf::Component {
 public:
  // Set by the template.
  qf::Ref<qf::Image> iconImg;
  qf::Ref<qf::Text> countTxt;
  qf::Ref<qf::Toggle> toggle;

  void Fields(qf::FieldVisitor& v) override;
};

}  // namespace game
