/*
 * Lets the player set the volume on a percent slider, while the audio sources and GM take
 * fractions, hence the factor of 100. OnSliderChanged applies a change at once to the interface's
 * source only; OnDestroy hands the last value in sliderValue_ to the collected character sources
 * and saves it.
 */
#include "game/ui/SettingWindow.h"

#include <array>
#include <charconv>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Scene.h"
#include "game/combat/Character.h"
#include "game/core/GM.h"
#include "game/ui/UIManager.h"

namespace game {

void SettingWindow::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("CloseBtn", CloseBtn);
  v("audioVolume", audioVolume);
  v("audioVolumeSlider", audioVolumeSlider);
  v("audioVolumeSliderText", audioVolumeSliderText);
}

std::string SettingWindow::VolumeText(float value) {
  // 75.0 becomes "75"; 62.5 goes on to to_chars, which writes the shortest text that reads back as
  // the same float, "62.5".
  if (value == std::floor(value)) return std::to_string(static_cast<long long>(value));
  std::array<char, 32> text{};
  const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
  return std::string(text.data(), end);
}

void SettingWindow::Start() {
  GM& gm = *GM::Instance();
  if (CloseBtn) CloseBtn->onClick.AddListener([this] { gameObject()->scene().Destroy(gameObject()); });
  if (UIManager::uIManager) uiManageAudioSource = UIManager::uIManager->audioSource;
  if (audioVolumeSlider) {
    // Showing the stored volume, such as 0.8 as 80, is not a change by the player, so no listener
    // is notified.
    audioVolumeSlider->SetValueWithoutNotify(gm.audioVolume * 100.0f);
    sliderValue_ = audioVolumeSlider->value();
    if (audioVolumeSliderText) audioVolumeSliderText->SetText(VolumeText(audioVolumeSlider->value()));
    audioVolumeSlider->onValueChanged.AddListener([this](float value) { OnSliderChanged(value); });
  }
  // The sources are collected once, so characters added while the window is open are not among
  // them. Without a player the list stays empty.
  if (gm.playerO) {
    for (const auto* list : {&gm.enemyCharacterList, &gm.friendCharacterList, &gm.neutralityCharacterList}) {
      for (const qf::Ref<Character>& character : *list) {
        if (character && character->audioSource) audioSources.push_back(character->audioSource);
      }
    }
  }
  setUp_ = true;
}

void SettingWindow::OnSliderChanged(float value) {
  sliderValue_ = value;
  if (uiManageAudioSource) uiManageAudioSource->volume = value / 100.0f;
  if (audioVolumeSliderText) audioVolumeSliderText->SetText(VolumeText(value));
}

void SettingWindow::OnDestroy() {
  // A window closed before its set-up changed nothing. The slider (a child) is gone by now; its
  // last value was kept.
  if (!setUp_ || !sliderValue_) return;
  const float volume = *sliderValue_ / 100.0f;
  for (const qf::Ref<qf::AudioSource>& source : audioSources) {
    if (source) source->volume = volume;
  }
  GM::Instance()->SaveAudioVolume(volume);
}

}  // namespace game
