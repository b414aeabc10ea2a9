#pragma once
// The sound volume setting.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

class SettingWindow : public qf::Component {
 public:
  // Set by the template.
  qf::Ref<qf::Button> CloseBtn;
  float audioVolume = 1.0f;
  qf::Ref<qf::Slider> audioVolumeSlider;
  qf::Ref<qf::Text> audioVolumeSliderText;

  // Filled at run time.
  qf::Ref<qf::AudioSource> uiManageAudioSource;
  std::vector<qf::Ref<qf::AudioSource>> audioSources;
  std::shared_ptr<const qf::AudioClip> testAudioClip;

  void Fields(qf::FieldVisitor& v) override;
};

}  // namespace game
