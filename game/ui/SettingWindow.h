#pragma once
// The sound volume in percent. Moving the slider sets the interface's volume at once; closing the
// window keeps the volume for the game (GM.audioVolume), gives it to the sound of every character
// of the running level and writes it to the settings file.

#include <memory>
#include <optional>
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
  std::vector<qf::Ref<qf::AudioSource>> audioSources;  // of the running level's characters
  std::shared_ptr<const qf::AudioClip> testAudioClip;

  // Set-up: the slider shows the game's volume; the characters' sound sources are collected.
  void Start() override;
  void OnSliderChanged(float value);
  // Keeps and writes the volume and gives it to the characters.
  void OnDestroy() override;

  void Fields(qf::FieldVisitor& v) override;

  // The slider's value as the window writes it: whole numbers without a decimal point.
  static std::string VolumeText(float value);

 private:
  bool setUp_ = false;
  std::optional<float> sliderValue_;  // the slider's value, kept for the window's destruction
};

}  // namespace game
