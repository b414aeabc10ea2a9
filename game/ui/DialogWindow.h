#pragma once
// One timed dialog line with the speaker's portrait and an optional voice.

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

  void Fields(qf::FieldVisitor& v) override;
};

}  // namespace game
