#pragma once
// Plays a clip from a game object: volume, loop, play/pause/stop. A spatial source (spatialBlend
// 1) fades linearly with its distance from the listener, from full at minDistance to silent at
// maxDistance; a flat one (0, the default) is heard the same everywhere.

#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace qf {

class AudioSource : public Component {
 public:
  float volume = 1.0f;
  bool loop = false;
  bool playOnAwake = false;
  float spatialBlend = 0.0f;
  float minDistance = 1.0f;
  float maxDistance = 500.0f;

  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  void SetClip(std::shared_ptr<const AudioClip> clip);
  // Loads the clip at a resource path ("AudioClip/GetAward").
  void SetClip(const std::string& path);

  // Starts the clip from its beginning (cutting off what this source was playing).
  void Play();
  void Pause();
  void UnPause();
  void Stop();
  // Plays a clip once over whatever this source plays, at volume * volumeScale.
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
  bool isPlaying() const;

  // The gain the mixer uses now: volume times the distance fade.
  float EffectiveGain() const;
  void UpdateVoices();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Fields(FieldVisitor& v) override;

 private:
  std::shared_ptr<const AudioClip> clip_;
  std::string clipPath_;
  VoiceId voice_ = 0;
  bool paused_ = false;
  struct OneShot {
    VoiceId voice;
    float scale;
  };
  std::vector<OneShot> oneShots_;
};

// Marks where sounds are heard from (usually on the camera).
class AudioListener : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace qf
