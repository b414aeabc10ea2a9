#pragma once
// The rising tip that announces an obtained item.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/world/AwardData.h"

namespace game {

class GetItemTip : public qf::Component {
 public:
  // Set by the template.
  qf::Ref<qf::Image> bg;
  qf::Ref<qf::Image> icon;
  qf::Ref<qf::Text> desc;

  // Filled at run time.
  AwardInfo awardInfo;  // assigned by the window manager

  void SetAwardInfo(const AwardInfo& info) { awardInfo = info; }

  void Fields(qf::FieldVisitor& v) override;
};

}  // namespace game
