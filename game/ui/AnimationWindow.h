#pragma once
// The picture story told at some hub visits: each line shows its speaker's portrait, its text and
// its background for 2 s, then portrait and text fade over about 0.8 s, and the next line follows.
// After the last line, or when the close button is pressed, the window goes and
// OverAnimationWindow is broadcast, exactly once.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/world/DiaLogData.h"

namespace game {

class AnimationWindow : public qf::Component {
 public:
  // Shown behind a line that names no background.
  static constexpr const char* kDefaultBackground = "Texture/TestSprite";

  // Set by the template.
  qf::Ref<qf::Image> dialogCharacterHeadPortraitImg;
  qf::Ref<qf::Image> BgImag;
  qf::Ref<qf::Text> AnimationText;
  qf::Ref<qf::Button> CloseBtn;

  // Filled at run time.
  // The story: each line with its background picture (a resource path; empty for none). Lines
  // leave the list as they are told.
  std::vector<std::pair<DiaLogData, std::string>> diaLogDataSpriteList;
  bool isDialog = false;

  void Init(std::vector<std::pair<DiaLogData, std::string>> story) { diaLogDataSpriteList = std::move(story); }

  // Set-up: logs "Start", connects the close button and tells the story.
  void Start() override;
  // Ends the story at once.
  void OnCloseBtn();

  void Fields(qf::FieldVisitor& v) override;

 private:
  qf::Routine TellStory();
  void ShowLine(const std::pair<DiaLogData, std::string>& line);
  void SetFade(float opacity);
  void Finish();
  bool finished_ = false;
};

}  // namespace game
