#pragma once
// The bag: one cell per item, a detail panel with the take button.

#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace game {

class BagWindow : public qf::Component {
 public:
  // Set by the template.
  qf::Ref<qf::GameObject> items;
  qf::Ref<qf::Button> CloseBtn;
  qf::Ref<qf::GameObject> itemDetailObj;
  qf::Ref<qf::Button> TakeBtn;

  // Filled at run time.
  std::map<int, qf::Ref<qf::GameObject>> itemCases;  // item id -> its cell
  std::vector<qf::Ref<qf::GameObject>> gridList;
  qf::Ref<qf::GameObject> checkItem;

  void Fields(qf::FieldVisitor& v) override;
};

}  // namespace game
