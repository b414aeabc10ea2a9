#include "game/ui/AnimationWindow.h"

#include "engine/core/Fields.h"

namespace game {

void AnimationWindow::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("dialogCharacterHeadPortraitImg", dialogCharacterHeadPortraitImg);
  v("BgImag", BgImag);
  v("AnimationText", AnimationText);
  v("CloseBtn", CloseBtn);
}

}  // namespace game
