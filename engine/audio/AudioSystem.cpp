/*
 * Feeds one software mixer to whichever consumer exists. With a sound device, SDL's audio thread
 * pulls stereo float frames through Callback; without one, device_ stays 0 and OnLateUpdate pulls
 * them itself and discards the result. Sources and listeners are raw pointers, added and removed
 * by their owners, so they must be removed before they are destroyed.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"

namespace qf {

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {
  if (std::getenv("QINGFENG_NO_SOUND")) return;
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      log::Infof("No sound device ({}); sounds play to nothing", SDL_GetError());
      return;
    }
    initedSubsystem_ = true;
  }
  SDL_AudioSpec want{};
  want.freq = sampleRate_;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &AudioSystem::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // The device takes our format as it is; SDL converts if the hardware wants another.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    log::Infof("No sound device ({}); sounds play to nothing", SDL_GetError());
    return;
  }
  // SDL opens a device paused, so the callback does not run until this call.
  SDL_PauseAudioDevice(device_, 0);
}

AudioSystem::~AudioSystem() {
  UseNullDevice();
}

AudioSystem& AudioSystem::Current() {
  return Engine::Current().Service<AudioSystem>();
}
AudioSystem* AudioSystem::Find() {
  return Engine::HasCurrent() ? Engine::Current().FindService<AudioSystem>() : nullptr;
}

void AudioSystem::UseNullDevice() {
  // Closing the device ends the callbacks before device_ becomes 0, the value that lets
  // OnLateUpdate start pulling from the mixer.
  if (device_) SDL_CloseAudioDevice(device_);
  device_ = 0;
  if (initedSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  initedSubsystem_ = false;
}

void AudioSystem::Callback(void* self, Uint8* stream, int length) {
  auto* system = static_cast<AudioSystem*>(self);
  // SDL gives the length in bytes, and a stereo frame is two 4-byte floats: 8192 bytes make 1024
  // frames.
  system->mixer_.Mix(reinterpret_cast<float*>(stream), length / static_cast<int>(2 * sizeof(float)));
}

std::shared_ptr<const AudioClip> AudioSystem::LoadClip(std::string_view path) {
  const std::string key(path);
  if (auto it = clips_.find(key); it != clips_.end()) return it->second;
  std::shared_ptr<const AudioClip> clip;
  if (auto bytes = ResourceStore::Instance().LoadBytes(path, {".wav", ""})) {
    clip = AudioClip::FromWav(*bytes, key, sampleRate_);
  } else {
    log::Errorf("Sound '{}' not found", path);
  }
  // A null clip is cached too, so a missing file is searched for and logged once per path.
  clips_.emplace(key, clip);
  return clip;
}

Vec3 AudioSystem::listenerPosition() const {
  for (AudioListener* l : listeners_)
    if (l->isActiveAndEnabled()) return l->transform().position();
  return Vec3(0.0f);
}

void AudioSystem::AddSource(AudioSource* s) {
  if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}
void AudioSystem::RemoveSource(AudioSource* s) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), s), sources_.end());
}
void AudioSystem::AddListener(AudioListener* l) {
  if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) listeners_.push_back(l);
}
void AudioSystem::RemoveListener(AudioListener* l) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), l), listeners_.end());
}

void AudioSystem::OnLateUpdate(float /*deltaTime*/) {
  for (AudioSource* s : sources_) s->UpdateVoices();
  if (device_) return;
  // The null device consumes samples at the pace of real frame time.
  nullFramesOwed_ += static_cast<double>(engine_.time().unscaledDeltaTime) * sampleRate_;
  const int frames = static_cast<int>(nullFramesOwed_);
  if (frames <= 0) return;
  nullFramesOwed_ -= frames;
  scratch_.resize(static_cast<size_t>(frames) * 2);
  mixer_.Mix(scratch_.data(), frames);
}

}  // namespace qf
