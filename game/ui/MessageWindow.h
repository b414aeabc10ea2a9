#pragma once
// The modal message: its text, and two buttons (confirm, close) that both close it.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class MessageWindow : public qf::Component {
 public:
  // Set by the template.
  qf::Ref<qf::Text> Text;
  qf::Ref<qf::Button> EnterBtn;
  qf::Ref<qf::Button> CloseBtn;
  std::string text{};  // the message, set by the opener

  void Start() override;

  void Fields(qf::FieldVisitor& v) override;
};

}  // namespace game
