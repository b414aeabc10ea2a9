/*
 * Drives mixer voices on behalf of a game object: one main voice, held in voice_, and any number
 * of one-shots beside it. Starting a sound fixes only its first gain; UpdateVoices must run
 * repeatedly for later changes of volume, loop or distance to be heard. Disabling the source
 * silences both kinds of voice and takes it off the audio system's list.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace qf {

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  clip_ = std::move(clip);
  // A leftover path would make Awake load the old clip if this one is null. The voice already
  // playing is not touched.
  clipPath_.clear();
}

void AudioSource::SetClip(const std::string& path) {
  clip_ = path.empty() ? nullptr : AudioSystem::Current().LoadClip(path);
  clipPath_ = path;
}

float AudioSource::EffectiveGain() const {
  float fade = 1.0f;
  if (spatialBlend > 0.0f) {
    const float d = glm::length(transform().position() - AudioSystem::Current().listenerPosition());
    // The floor avoids dividing by zero when both distances are equal.
    const float range = std::max(maxDistance - minDistance, 1e-4f);
    const float distanceGain = d >= maxDistance ? 0.0f : std::clamp(1.0f - (d - minDistance) / range, 0.0f, 1.0f);
    // The blend moves between no fade and the full distance fade. With distances 1 and 5, d = 2
    // gives 0.75; at spatialBlend 0.5 the fade is 0.875.
    fade = 1.0f + (distanceGain - 1.0f) * std::clamp(spatialBlend, 0.0f, 1.0f);
  }
  return std::max(volume, 0.0f) * fade;
}

void AudioSource::Play() {
  AudioMixer& mixer = AudioSystem::Current().mixer();
  if (voice_) mixer.Stop(voice_);
  // Without a usable clip this stores 0, which the other methods take as nothing to control.
  voice_ = mixer.Play(clip_, EffectiveGain(), loop);
  paused_ = false;
}

// Acts on the main voice only; one-shots keep sounding.
void AudioSource::Pause() {
  if (!voice_) return;
  AudioSystem::Current().mixer().SetPaused(voice_, true);
  paused_ = true;
}

void AudioSource::UnPause() {
  if (!voice_) return;
  AudioSystem::Current().mixer().SetPaused(voice_, false);
  paused_ = false;
}

void AudioSource::Stop() {
  // Find() is checked for null here, and the source's own state is reset even when there is no
  // audio system.
  if (auto* audio = AudioSystem::Find(); audio && voice_) audio->mixer().Stop(voice_);
  voice_ = 0;
  paused_ = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  const VoiceId v = AudioSystem::Current().mixer().Play(std::move(clip), EffectiveGain() * volumeScale, false);
  // The scale is kept so that UpdateVoices can recompute the gain from the current volume.
  if (v) oneShots_.push_back({v, volumeScale});
}

bool AudioSource::isPlaying() const {
  // Paused is not playing; a clip that ran out has left the mixer.
  auto* audio = AudioSystem::Find();
  return audio && voice_ && !paused_ && audio->mixer().IsActive(voice_);
}

void AudioSource::UpdateVoices() {
  AudioMixer& mixer = AudioSystem::Current().mixer();
  const float gain = EffectiveGain();
  if (voice_) {
    mixer.SetGain(voice_, gain);
    mixer.SetLoop(voice_, loop);
  }
  // Finished one-shots are forgotten here, which keeps the list from growing with every sound
  // played.
  oneShots_.erase(
      std::remove_if(oneShots_.begin(), oneShots_.end(), [&](const OneShot& s) { return !mixer.IsActive(s.voice); }),
      oneShots_.end());
  for (const OneShot& s : oneShots_) mixer.SetGain(s.voice, gain * s.scale);
}

void AudioSource::Awake() {
  if (!clipPath_.empty() && !clip_) clip_ = AudioSystem::Current().LoadClip(clipPath_);
}

void AudioSource::OnEnable() {
  AudioSystem::Current().AddSource(this);
  // Runs on every enable, so a source switched off and on again restarts its clip.
  if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() {
  Stop();
  if (auto* audio = AudioSystem::Find()) {
    // Stop() covers only the main voice, so the one-shots are ended separately.
    for (const OneShot& s : oneShots_) audio->mixer().Stop(s.voice);
    audio->RemoveSource(this);
  }
  oneShots_.clear();
}

void AudioSource::OnDestroy() {
  // After an earlier disable, voice_ is already 0 and the one-shot list empty, so no voice is
  // stopped twice.
  OnDisable();
}

void AudioSource::Fields(FieldVisitor& v) {
  v.Value(
      "clip", [this] { return nlohmann::json(clipPath_); },
      [this](const nlohmann::json& j) {
        // Loaded at Awake, when the engine's audio is certainly there.
        clipPath_ = j.get<std::string>();
        // Awake loads only when no clip is set, so the old one must go for the new path to count.
        clip_.reset();
      });
  v("volume", volume);
  v("loop", loop);
  v("playOnAwake", playOnAwake);
  v("spatialBlend", spatialBlend);
  v("minDistance", minDistance);
  v("maxDistance", maxDistance);
}

void AudioListener::OnEnable() {
  AudioSystem::Current().AddListener(this);
}
void AudioListener::OnDisable() {
  if (auto* audio = AudioSystem::Find()) audio->RemoveListener(this);
}

}  // namespace qf
