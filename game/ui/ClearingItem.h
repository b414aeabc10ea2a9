#pragma once
// One entry of the settlement: an item of the level with its count.

#include <functional>
#include <string>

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

  // The picture, the count as a decimal number and what selecting the entry does (may be empty).
  void InitItem(const std::string& sprite, int count, std::function<void(bool)> action);

  void Fields(qf::FieldVisitor& v) override;
};

}  // namespace game
