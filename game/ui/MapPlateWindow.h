#pragma once
// The campaign map: one plate per land, the lands held coloured.

#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

class MapPlateWindow : public qf::Component {
 public:
  // Set by the template.
  qf::Ref<qf::Button> CloseBtn;
  std::vector<qf::Ref<qf::Image>> MapPlateImgArr;
  int mapPlateIndex = 0;

  // Filled at run time.
  std::map<int, int> mapUniformityDic;  // map id -> degree of unification

  // Stores both for the window's set-up (called by the window manager before it attaches).
  void Init(const std::map<int, int>& uniformity, int plateIndex) {
    mapUniformityDic = uniformity;
    mapPlateIndex = plateIndex;
  }

  void Fields(qf::FieldVisitor& v) override;
};

}  // namespace game
