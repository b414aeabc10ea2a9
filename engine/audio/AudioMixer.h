#pragma once
// The software mixer: sums the playing voices, each scaled by its gain and the master volume, into
// stereo float frames, clipped to -1..1. The audio device's thread calls Mix while the game's
// thread starts, changes and stops voices, so every call takes the mixer's lock.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace qf {

using VoiceId = std::uint64_t;

class AudioMixer {
 public:
  VoiceId Play(std::shared_ptr<const AudioClip> clip, float gain, bool loop);
  void SetGain(VoiceId voice, float gain);
  void SetLoop(VoiceId voice, bool loop);
  void SetPaused(VoiceId voice, bool paused);
  void Stop(VoiceId voice);
  void StopAll();
  // Playing or paused (a voice ends when a clip that does not loop runs out).
  bool IsActive(VoiceId voice) const;
  bool IsPaused(VoiceId voice) const;
  size_t voiceCount() const;

  void SetMasterVolume(float volume);
  float masterVolume() const;

  // Writes frames stereo frames (2 * frames floats) of the mix and advances every voice.
  void Mix(float* out, int frames);

 private:
  struct Voice {
    VoiceId id;
    std::shared_ptr<const AudioClip> clip;
    size_t frame = 0;
    float gain = 1.0f;
    bool loop = false;
    bool paused = false;
  };
  Voice* FindLocked(VoiceId id);
  const Voice* FindLocked(VoiceId id) const;

  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  VoiceId nextId_ = 1;
  float master_ = 1.0f;
};

}  // namespace qf
