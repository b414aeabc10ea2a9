#pragma once
// The three pages of rules.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class GameRuleWindow : public qf::Component {
 public:
  // Set by the template.
  qf::Ref<qf::Button> NextBtn;
  qf::Ref<qf::Button> LastBtn;
  qf::Ref<qf::Button> CloseBtn;
  qf::Ref<qf::Text> DescText;

  // Filled at run time.
  std::vector<std::string> descArr;
  int currentIndex = 0;

  void Fields(qf::FieldVisitor& v) override;
};

}  // namespace game
