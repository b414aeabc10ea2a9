#pragma once
// The campaign map: one plate per land in land order, the lands held in red. The plate of the land
// just won comes to the front at 1500 x 1000 from its place on the map, blinks red and white,
// slides to the centre and shrinks to 900 x 600, ending red (4.3 s in all).

#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

class MapPlateWindow : public qf::Component {
 public:
  static constexpr qf::Vec4 kHeldColor{0.722f, 0.196f, 0.165f, 1.0f};  // cinnabar red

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

  // Where the highlighted plate starts, by plate; (0, 0) for a plate outside the table.
  static qf::Vec2 StartPosition(int plate);

  // Set-up: pictures, colours, and the highlighted plate's animation.
  void Start() override;

  void Fields(qf::FieldVisitor& v) override;

 private:
  void Highlight(qf::Image& plate);
};

}  // namespace game
