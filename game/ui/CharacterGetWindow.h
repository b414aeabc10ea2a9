#pragma once
// The floating attribute-gain text ("角色攻击力+" and the amount): its first child shows the text in
// its colour where the world position appears on the screen, for 3 s.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class CharacterGetWindow : public qf::Component {
 public:
  // Filled at run time.
  std::string content;
  qf::Vec4 color{1.0f};
  qf::Vec3 pos{0.0f};

  // Stores the text, world position and colour for the window's set-up.
  void Init(const std::string& str, const qf::Vec3& position, const qf::Vec4& textColor) {
    content = str;
    pos = position;
    color = textColor;
  }

  // Set-up: the label, placed at the main camera's view of the position; gone after 3 s.
  void Start() override;

  void Fields(qf::FieldVisitor& v) override;
};

}  // namespace game
