#pragma once
// The picture story told at some hub visits.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/world/DiaLogData.h"

namespace game {

class AnimationWindow : public qf::Component {
 public:
  // Set by the template.
  qf::Ref<qf::Image> dialogCharacterHeadPortraitImg;
  qf::Ref<qf::Image> BgImag;
  qf::Ref<qf::Text> AnimationText;
  qf::Ref<qf::Button> CloseBtn;

  // Filled at run time.
  // The story: each line with its background picture (a resource path; empty for none).
  std::vector<std::pair<DiaLogData, std::string>> diaLogDataSpriteList;
  bool isDialog = false;

  void Init(std::vector<std::pair<DiaLogData, std::string>> story) { diaLogDataSpriteList = std::move(story); }

  void Fields(qf::FieldVisitor& v) override;
};

}  // namespace game
