#pragma once
// Sound as an engine service: an SDL audio device fed by the software mixer, or a null device
// when there is no sound card (headless runs, CI), which mixes to nothing at the pace of the
// frames so that clips still start, run and end. Clips load once per path ("AudioClip/GetAward").

#include <SDL_audio.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"

namespace qf {

class AudioSource;
class AudioListener;

class AudioSystem : public EngineSystem {
 public:
  // Opens the default sound device unless QINGFENG_NO_SOUND is set; falls back to the null device.
  explicit AudioSystem(Engine& engine);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  static AudioSystem& Current();
  static AudioSystem* Find();

  bool hasDevice() const { return device_ != 0; }
  // Closes the sound device; from now on the mixer runs at the frames' pace and plays to nothing.
  void UseNullDevice();
  int sampleRate() const { return sampleRate_; }
  AudioMixer& mixer() { return mixer_; }

  // 0..1, applied to everything.
  void SetMasterVolume(float volume) { mixer_.SetMasterVolume(volume); }
  float masterVolume() const { return mixer_.masterVolume(); }

  // The clip at a resource path (".wav"), cached; null with an error logged once when missing.
  std::shared_ptr<const AudioClip> LoadClip(std::string_view path);

  // Where sounds are heard from: the active listener's position (the origin when there is none).
  Vec3 listenerPosition() const;

  void AddSource(AudioSource* source);
  void RemoveSource(AudioSource* source);
  void AddListener(AudioListener* listener);
  void RemoveListener(AudioListener* listener);

  // Updates every source's gain for its distance; the null device advances the mix.
  void OnLateUpdate(float deltaTime) override;

 private:
  static void Callback(void* self, Uint8* stream, int length);
  Engine& engine_;
  AudioMixer mixer_;
  SDL_AudioDeviceID device_ = 0;
  bool initedSubsystem_ = false;
  int sampleRate_ = 48000;
  double nullFramesOwed_ = 0.0;
  std::vector<float> scratch_;
  std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips_;
  std::vector<AudioSource*> sources_;
  std::vector<AudioListener*> listeners_;
};

}  // namespace qf
