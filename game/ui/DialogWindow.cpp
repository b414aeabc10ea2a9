#include "game/ui/DialogWindow.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"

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
  audioSource->SetClip(
      data.audiopClip.empty() ? nullptr : qf::Engine::Current().Service<qf::AudioSystem>().LoadClip(data.audiopClip));
  if (const auto& clip = audioSource->clip()) outTime = std::max(clip->length() + 0.2f, 1.5f);
}

}  // namespace game
