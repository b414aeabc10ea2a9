/*
 * Plays a list of story lines as a coroutine and announces its end. Start connects the close
 * button and launches TellStory, which shows the front line, waits, fades it and removes it until
 * the list is empty. The story's end and the close button both lead to Finish. Init must fill the
 * list before the routine reads it, as an empty story finishes at once.
 */
#include "game/ui/AnimationWindow.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/EventCenter.h"

namespace game {

void AnimationWindow::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("dialogCharacterHeadPortraitImg", dialogCharacterHeadPortraitImg);
  v("BgImag", BgImag);
  v("AnimationText", AnimationText);
  v("CloseBtn", CloseBtn);
}

void AnimationWindow::Start() {
  qf::log::Info("Start");
  if (CloseBtn) CloseBtn->onClick.AddListener([this] { OnCloseBtn(); });
  StartRoutine(TellStory());
}

void AnimationWindow::ShowLine(const std::pair<DiaLogData, std::string>& line) {
  if (dialogCharacterHeadPortraitImg) dialogCharacterHeadPortraitImg->SetSprite(line.first.sprite);
  if (AnimationText) AnimationText->SetText(line.first.desc);
  if (BgImag) BgImag->SetSprite(line.second.empty() ? kDefaultBackground : line.second);
  // Restores the opacity that the previous line's fade left near 0.2.
  SetFade(1.0f);
}

void AnimationWindow::SetFade(float opacity) {
  // Only the alpha varies over a white tint; the background is not faded.
  if (dialogCharacterHeadPortraitImg) dialogCharacterHeadPortraitImg->color = qf::Vec4(1.0f, 1.0f, 1.0f, opacity);
  if (AnimationText) AnimationText->SetAlpha(opacity);
}

qf::Routine AnimationWindow::TellStory() {
  while (!diaLogDataSpriteList.empty()) {
    ShowLine(diaLogDataSpriteList.front());
    co_await qf::WaitForSeconds{2.0f};
    // The fade: 0.02 per physics step while above 0.2.
    for (float t = 1.0f; t > 0.2f;) {
      co_await qf::NextFixedStep{};
      t -= 0.02f;
      SetFade(t);
    }
    diaLogDataSpriteList.erase(diaLogDataSpriteList.begin());
  }
  Finish();
}

void AnimationWindow::OnCloseBtn() {
  Finish();
}

void AnimationWindow::Finish() {
  // Lets only the first of the two ways here destroy the window and broadcast.
  if (finished_) return;
  finished_ = true;
  // Destroying the window stops the story's routine.
  gameObject()->scene().Destroy(gameObject());
  EventCenter::Broadcast(EventName::OverAnimationWindow);
}

}  // namespace game
