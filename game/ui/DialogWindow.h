#pragma once
// One timed dialog line with the speaker's portrait and an optional voice. The window removes
// itself after outTime seconds and then broadcasts `dialogFinish` with its line, so that the game
// manager shows the next queued line and the in-level events recognise their closing lines.

#include <optional>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/world/DiaLogData.h"

namespace game {

class DialogWindow : public qf::Component {
 public:
  // Set by the template.
  qf::Ref<qf::Text> dialogText;
  qf::Ref<qf::Image> Icon;
  float outTime = 2.5f;
  qf::Ref<qf::AudioSource> audioSource;

  // Filled at run time.
  DiaLogData diaLogData;

  // Shows the line: text, portrait and voice; with a voice the line stays for its length + 0.2 s,
  // at least 1.5 s, else for the template's outTime.
  void Init(const DiaLogData& data);
  // How long a line stays: a voiced line its voice's length + 0.2 s, at least 1.5 s; a silent one
  // the template's time.
  static float OutTime(std::optional<float> voiceLength, float templateOutTime);
  // Set-up: the voice plays at the game's volume; the window goes after outTime.
  void Start() override;
  // Broadcasts dialogFinish with the line.
  void OnDestroy() override;

  void Fields(qf::FieldVisitor& v) override;
};

}  // namespace game
