#pragma once
// The death window: revive (once per run) or give up.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class PlayerC;

class PlayerDeadWindow : public qf::Component {
 public:
  // Set by the template.
  qf::Ref<qf::Button> ResurgenceBtn;
  qf::Ref<qf::Button> OverBtn;
  qf::Ref<qf::Text> ResurgenceText;

  // Filled at run time.
  qf::Ref<PlayerC> playerC;  // the dead player, assigned by the window manager

  void Fields(qf::FieldVisitor& v) override;
};

}  // namespace game
