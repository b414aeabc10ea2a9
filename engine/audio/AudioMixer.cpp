/*
 * Voices live in one list and are addressed by id, not by pointer, because Mix removes a voice
 * once its clip has run out. A caller may therefore hold an id that has already ended; changing or
 * stopping it does nothing, and queries on it return false. Each voice keeps its own read
 * position, which only Mix moves.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>

namespace qf {

VoiceId AudioMixer::Play(std::shared_ptr<const AudioClip> clip, float gain, bool loop) {
  // Ids start at 1, so 0 can stand for "no voice". Refusing empty clips also means that Mix can
  // wrap a looping voice to frame 0 and find a sample there.
  if (!clip || clip->frameCount() == 0) return 0;
  std::lock_guard lock(mutex_);
  const VoiceId id = nextId_++;
  voices_.push_back(Voice{id, std::move(clip), 0, std::max(gain, 0.0f), loop, false});
  return id;
}

// The caller must hold mutex_ and keep holding it while using the pointer, since adding or erasing
// voices can move them. The lock is not taken here because std::mutex is not recursive.
AudioMixer::Voice* AudioMixer::FindLocked(VoiceId id) {
  for (auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}
const AudioMixer::Voice* AudioMixer::FindLocked(VoiceId id) const {
  for (auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

void AudioMixer::SetGain(VoiceId voice, float gain) {
  std::lock_guard lock(mutex_);
  if (Voice* v = FindLocked(voice)) v->gain = std::max(gain, 0.0f);
}
void AudioMixer::SetLoop(VoiceId voice, bool loop) {
  std::lock_guard lock(mutex_);
  if (Voice* v = FindLocked(voice)) v->loop = loop;
}
void AudioMixer::SetPaused(VoiceId voice, bool paused) {
  std::lock_guard lock(mutex_);
  if (Voice* v = FindLocked(voice)) v->paused = paused;
}
void AudioMixer::Stop(VoiceId voice) {
  std::lock_guard lock(mutex_);
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; }),
                voices_.end());
}
void AudioMixer::StopAll() {
  std::lock_guard lock(mutex_);
  voices_.clear();
}
bool AudioMixer::IsActive(VoiceId voice) const {
  std::lock_guard lock(mutex_);
  return FindLocked(voice) != nullptr;
}
bool AudioMixer::IsPaused(VoiceId voice) const {
  std::lock_guard lock(mutex_);
  const Voice* v = FindLocked(voice);
  return v && v->paused;
}
size_t AudioMixer::voiceCount() const {
  std::lock_guard lock(mutex_);
  return voices_.size();
}
void AudioMixer::SetMasterVolume(float volume) {
  std::lock_guard lock(mutex_);
  master_ = std::clamp(volume, 0.0f, 1.0f);
}
float AudioMixer::masterVolume() const {
  std::lock_guard lock(mutex_);
  return master_;
}

void AudioMixer::Mix(float* out, int frames) {
  // Voices are added onto the buffer, so it has to start as silence.
  std::fill(out, out + static_cast<size_t>(std::max(frames, 0)) * 2, 0.0f);
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) {
    if (v.paused) continue;
    const float g = v.gain * master_;
    const std::vector<float>& s = v.clip->samples;
    const size_t clipFrames = v.clip->frameCount();
    for (int f = 0; f < frames; ++f) {
      // The wrap is tested before reading: a looping 3-frame clip mixed for 5 frames plays 0, 1,
      // 2, 0, 1 and leaves frame at 2. Without loop the voice adds nothing after frame 2.
      if (v.frame >= clipFrames) {
        if (!v.loop) break;
        v.frame = 0;
      }
      out[2 * f] += s[2 * v.frame] * g;
      out[2 * f + 1] += s[2 * v.frame + 1] * g;
      ++v.frame;
    }
  }
  // Voices that ran out are finished.
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [](const Voice& v) { return !v.loop && v.frame >= v.clip->frameCount(); }),
                voices_.end());
  // Clamped only after summing, so voices at 0.8 and 0.7 give 1.0, while 0.8 and -0.7 keep their
  // true sum.
  for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace qf
