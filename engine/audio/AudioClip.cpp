/*
 * Turns WAV bytes in memory into interleaved stereo floats by letting SDL decode and then convert
 * them; a failure at either stage is logged and yields null.
 */
#include "engine/audio/AudioClip.h"

#include <SDL_audio.h>
#include <SDL_rwops.h>

#include <cstring>

#include "engine/core/Log.h"

namespace qf {

std::shared_ptr<AudioClip> AudioClip::FromWav(const std::vector<std::uint8_t>& bytes, std::string name,
                                              int sampleRate) {
  SDL_AudioSpec format;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 makes SDL close rw itself, on failure too.
  if (!rw || !SDL_LoadWAV_RW(rw, 1, &format, &buffer, &length)) {
    log::Errorf("Sound '{}' is not a readable WAV file: {}", name, SDL_GetError());
    return nullptr;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_F32SYS, 2, sampleRate) < 0) {
    log::Errorf("Sound '{}' cannot be converted: {}", name, SDL_GetError());
    SDL_FreeWAV(buffer);
    return nullptr;
  }
  // SDL converts in place, so the buffer needs room for the largest stage, len_mult times the
  // source. For example, 1000 bytes of 16-bit mono already at the target rate grow to 4000: 500
  // frames of two 4-byte floats.
  std::vector<std::uint8_t> work(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
  std::memcpy(work.data(), buffer, length);
  SDL_FreeWAV(buffer);
  cvt.len = static_cast<int>(length);
  cvt.buf = work.data();
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
    log::Errorf("Sound '{}' cannot be converted: {}", name, SDL_GetError());
    return nullptr;
  }
  const size_t convertedBytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = sampleRate;
  clip->samples.resize(convertedBytes / sizeof(float));
  std::memcpy(clip->samples.data(), work.data(), clip->samples.size() * sizeof(float));
  // A left sample without its right would break the pairing that frameCount() relies on.
  if (clip->samples.size() % 2) clip->samples.pop_back();
  return clip;
}

}  // namespace qf
