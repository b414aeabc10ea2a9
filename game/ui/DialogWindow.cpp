/*
 * Shows one dialog line for a limited time and announces its end. Init must come before Start,
 * because it chooses the clip that Start plays and the outTime after which Start has the window
 * destroyed.
 */
#include "game/ui/DialogWindow.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/EventCenter.h"
#include "game/core/GM.h"

namespace game {

void DialogWindow::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("dialogText", dialogText);
  v("Icon", Icon);
  v("outTime", outTime);
  v("audioSource", audioSource);
}

void DialogWindow::Init(const DiaLogData& data) {
  if (dialogText) dialogText->SetText(data.desc);
  if (Icon) Icon->SetSprite(data.sprite);
  diaLogData = data;
  if (!audioSource) return;
  // A line without a voice clears the clip, so the template's outTime stands.
  audioSource->SetClip(
      data.audiopClip.empty() ? nullptr : qf::Engine::Current().Service<qf::AudioSystem>().LoadClip(data.audiopClip));
  if (const auto& clip = audioSource->clip()) outTime = OutTime(clip->length(), outTime);
}

float DialogWindow::OutTime(std::optional<float> voiceLength, float templateOutTime) {
  // A 1.0 s voice gives 1.2 s, raised to 1.5 s; a 3.0 s voice gives 3.2 s.
  return voiceLength ? std::max(*voiceLength + 0.2f, 1.5f) : templateOutTime;
}

void DialogWindow::Start() {
  if (audioSource && audioSource->clip()) {
    audioSource->volume = GM::Instance()->audioVolume;
    audioSource->Play();
  }
  gameObject()->scene().Destroy(gameObject(), outTime);
}

void DialogWindow::OnDestroy() {
  // Sent on any destruction, not just when the time runs out.
  EventCenter::Broadcast(EventName::dialogFinish, diaLogData);
}

}  // namespace game
