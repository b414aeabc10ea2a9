#pragma once
// The floating attribute-gain text; its first child is the label.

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

  void Fields(qf::FieldVisitor& v) override;
};

}  // namespace game
