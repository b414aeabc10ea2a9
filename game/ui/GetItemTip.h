#pragma once
// The tip announcing an obtained item: its picture, its name and "X" + count. It rises 135 units
// over 0.8 s, waits 1 s, fades in 50 steps of one physics step each and removes itself. Several
// tips may be up at once.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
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

  // Set-up: the item's picture and text, then the rise.
  void Start() override;

  void Fields(qf::FieldVisitor& v) override;

 private:
  qf::Routine WaitAndFade();
};

}  // namespace game
