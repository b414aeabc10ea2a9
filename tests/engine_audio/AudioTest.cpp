/*
 * Tests audio from the mixer up to the scene components. Clips are built as WAV bytes in memory,
 * so no sound files are needed. The mixer tests pull frames with Mix and read the samples, while
 * the source tests step engine frames and ask the source whether it still plays. Most source tests
 * run on the null device, where stepped frames use up the clip; the device tests at the end choose
 * the device through environment variables, which must be set before the audio service is fetched.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "tests/support/EngineFixture.h"

namespace qf::test {
namespace {

// A 16-bit PCM WAV file in memory.
std::vector<std::uint8_t> Wav(const std::vector<std::int16_t>& samples, int channels, int rate) {
  std::vector<std::uint8_t> out;
  // Copies raw bytes in host order, so the header fields come out as WAV's little-endian on a
  // little-endian machine.
  auto put = [&out](const void* p, size_t n) {
    const auto* b = static_cast<const std::uint8_t*>(p);
    out.insert(out.end(), b, b + n);
  };
  auto u32 = [&put](std::uint32_t v) { put(&v, 4); };
  auto u16 = [&put](std::uint16_t v) { put(&v, 2); };
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  put("RIFF", 4);
  // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of format chunk and 8 of
  // data header, then the samples. 100 mono samples give 36 + 200 = 236.
  u32(36 + dataBytes);
  put("WAVEfmt ", 8);
  // Format chunk: 16 bytes long, tag 1 for plain PCM, then channels, frame rate, bytes per second,
  // bytes per frame and bits per sample.
  u32(16);
  u16(1);
  u16(static_cast<std::uint16_t>(channels));
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate * channels * 2));
  u16(static_cast<std::uint16_t>(channels * 2));
  u16(16);
  put("data", 4);
  u32(dataBytes);
  put(samples.data(), dataBytes);
  return out;
}

// Mono, so the sample count is also the frame count. The target rate is 48000, so with the default
// rate the frames pass through without conversion.
std::shared_ptr<const AudioClip> ConstantClip(std::int16_t value, int frames, int rate = 48000) {
  return AudioClip::FromWav(Wav(std::vector<std::int16_t>(static_cast<size_t>(frames), value), 1, rate), "test", 48000);
}

TEST(AudioMixerTest, ClipAtHalfVolumeMixesAtHalfAmplitude) {
  auto clip = ConstantClip(16384, 100);  // 0.5 full scale, mono
  ASSERT_NE(clip, nullptr);
  ASSERT_EQ(clip->frameCount(), 100u);
  AudioMixer mixer;
  mixer.Play(clip, 0.5f, false);
  // Mix writes interleaved stereo, so 64 frames need 128 floats.
  std::vector<float> out(2 * 64);
  mixer.Mix(out.data(), 64);
  for (float s : out) EXPECT_NEAR(s, 0.25f, 1e-4f);  // both channels
  mixer.SetMasterVolume(0.5f);
  mixer.Mix(out.data(), 64);
  // 36 frames remain at half volume times half master; the rest is silence and the voice is done.
  for (int f = 0; f < 64; ++f) EXPECT_NEAR(out[2 * static_cast<size_t>(f)], f < 36 ? 0.125f : 0.0f, 1e-4f) << f;
  EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST(AudioMixerTest, VoicesSumAndClipAndLoopingWraps) {
  auto clip = ConstantClip(24576, 10);  // 0.75
  AudioMixer mixer;
  const VoiceId a = mixer.Play(clip, 1.0f, true);
  mixer.Play(clip, 1.0f, false);
  // 25 frames outlast the 10-frame clip: the one-shot voice ends after frame 9, and the loop
  // starts its third pass at frame 20.
  std::vector<float> out(2 * 25);
  mixer.Mix(out.data(), 25);
  EXPECT_FLOAT_EQ(out[0], 1.0f);           // 1.5 clipped
  EXPECT_NEAR(out[2 * 20], 0.75f, 1e-4f);  // the looping voice alone, on its third pass
  EXPECT_TRUE(mixer.IsActive(a));
  // The one-shot is already over, so silence in the next mix shows that the paused voice adds
  // nothing while it stays active.
  mixer.SetPaused(a, true);
  mixer.Mix(out.data(), 25);
  EXPECT_FLOAT_EQ(out[0], 0.0f);
  EXPECT_TRUE(mixer.IsActive(a));
  mixer.Stop(a);
  EXPECT_FALSE(mixer.IsActive(a));
}

TEST(AudioClipTest, ConvertsRateAndRejectsWhatIsNotAWav) {
  // 2400 frames at 24000 Hz last 0.1 s, which is 4800 frames at 48000 Hz. The tolerance of 48
  // frames leaves 1% for the resampler's edges.
  auto clip = AudioClip::FromWav(Wav(std::vector<std::int16_t>(2400, 1000), 1, 24000), "slow", 48000);
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(static_cast<double>(clip->frameCount()), 4800.0, 48.0);  // 0.1 s either way
  EXPECT_NEAR(clip->length(), 0.1f, 0.002f);
  // Has to exist before the bad load below, whose error it is meant to catch.
  LogCapture logs;
  EXPECT_EQ(AudioClip::FromWav({1, 2, 3, 4}, "noise", 48000), nullptr);
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "Sound 'noise' is not a readable WAV file"));
}

class AudioSourceTest : public EngineFixture {
 protected:
  // The reference below is bound by its initializer before this body runs, so it can be used here.
  AudioSourceTest() { audio.UseNullDevice(); }
  AudioSystem& audio = engine.Service<AudioSystem>();
};

TEST_F(AudioSourceTest, SpatialSourceFadesWithDistanceToSilenceAtMaxDistance) {
  GameObject* listener = scene().CreateObject("Camera");
  listener->AddComponent<AudioListener>();
  GameObject* g = scene().CreateObject("Drum");
  auto* source = g->AddComponent<AudioSource>();
  source->volume = 0.8f;
  source->spatialBlend = 1.0f;
  source->minDistance = 10.0f;
  source->maxDistance = 30.0f;
  struct Case {
    float distance;
    float gain;
  };
  // The expected gains fit a straight fade between the two distances: at 20 it is (30 - 20) / (30
  // - 10) = 0.5, times the volume 0.8 gives 0.4. Nearer than minDistance the volume is whole.
  for (const Case c : {Case{5.0f, 0.8f}, Case{20.0f, 0.4f}, Case{30.0f, 0.0f}, Case{100.0f, 0.0f}}) {
    g->transform().SetPosition(listener->transform().position() + Vec3(0.0f, 0.0f, c.distance));
    EXPECT_NEAR(source->EffectiveGain(), c.gain, 1e-5f) << c.distance;
  }
  source->spatialBlend = 0.0f;
  EXPECT_NEAR(source->EffectiveGain(), 0.8f, 1e-5f);  // a flat source ignores distance
}

TEST_F(AudioSourceTest, PlaysPausesStopsAndEndsWithTheNullDevice) {
  auto* source = scene().CreateObject("Bell")->AddComponent<AudioSource>();
  source->SetClip(ConstantClip(1000, 4800));  // 0.1 s
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  // Half a second, five times the clip's length: a pause that let time run on would use up the
  // clip here.
  StepFrames(30);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());  // pausing kept the clip
  StepFrames(10);                    // 1/6 s of frames: the clip runs out
  EXPECT_FALSE(source->isPlaying());
  source->loop = true;
  source->Play();
  // The same half second with looping on, so the voice must have wrapped to be still playing.
  StepFrames(30);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(audio.mixer().voiceCount(), 0u);
}

TEST_F(AudioSourceTest, MissingClipIsReportedOnceAndPlaysNothing) {
  auto* source = scene().CreateObject("Mute")->AddComponent<AudioSource>();
  source->SetClip(std::string("AudioClip/NoSuchSound"));
  // The same missing name again must not add a second error; the count at the end covers both
  // calls and Play.
  source->SetClip(std::string("AudioClip/NoSuchSound"));
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(logs.Count("Sound 'AudioClip/NoSuchSound' not found"), 1u);
}

TEST_F(AudioSourceTest, MasterVolumeScalesEverySource) {
  auto* source = scene().CreateObject("Flute")->AddComponent<AudioSource>();
  source->SetClip(ConstantClip(16384, 480));
  source->volume = 0.5f;
  audio.SetMasterVolume(0.5f);
  source->Play();
  std::vector<float> out(2 * 8);
  // Mixed without stepping a frame, so the source's volume must already have reached its voice in
  // Play: 0.5 sample times 0.5 source times 0.5 master is 0.125.
  audio.mixer().Mix(out.data(), 8);
  EXPECT_NEAR(out[0], 0.125f, 1e-4f);
}

}  // namespace
}  // namespace qf::test

#include <chrono>
#include <cstdlib>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioComponents.h"
#include "engine/resources/Template.h"

namespace qf::test {
namespace {

// Unlike AudioSourceTest, leaves the choice of device to the service.
class AudioDeviceTest : public EngineFixture {};

// The real device path, on SDL's dummy driver (no sound card needed): the device's thread pulls
// the mix, so a short clip ends on its own.
TEST_F(AudioDeviceTest, DummyDriverDevicePlaysAClipToItsEnd) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  AudioSystem& audio = engine.Service<AudioSystem>();
  ASSERT_TRUE(audio.hasDevice());
  auto* source = scene().CreateObject("Chime")->AddComponent<AudioSource>();
  source->SetClip(ConstantClip(1000, 480));  // 10 ms
  source->Play();
  // Bounds the wait, so a device that pulls nothing fails the test instead of hanging it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (source->isPlaying() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_FALSE(source->isPlaying());
}

// Runs nobody listens to ask for no sound: no device is opened, and clips still run to their end.
TEST_F(AudioDeviceTest, WithNoSoundAskedForNoDeviceOpensAndClipsStillEnd) {
  setenv("QINGFENG_NO_SOUND", "1", 1);
  AudioSystem& audio = engine.Service<AudioSystem>();
  // Cleared as soon as the service is up, so that later tests in this process do not inherit it.
  unsetenv("QINGFENG_NO_SOUND");
  EXPECT_FALSE(audio.hasDevice());
  auto* source = scene().CreateObject("Chime")->AddComponent<AudioSource>();
  source->SetClip(ConstantClip(1000, 480));  // 10 ms
  source->Play();
  StepFrames(3);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, TemplateFieldsAndAMissingClipFromATemplate) {
  // The template names its components by type, so the types must be registered before it is
  // instantiated.
  RegisterAudioComponents(ComponentRegistry::Instance());
  GameObject* g = InstantiateJson(nlohmann::json::parse(R"({"components": [
      {"type": "AudioSource", "clip": "AudioClip/NotShipped", "volume": 0.3, "loop": true,
       "spatialBlend": 1, "minDistance": 2, "maxDistance": 40}, {"type": "AudioListener"}]})"),
                                  nullptr, "Prefab/Test");
  auto* source = g->GetComponent<AudioSource>();
  EXPECT_FLOAT_EQ(source->volume, 0.3f);
  EXPECT_TRUE(source->loop);
  EXPECT_FLOAT_EQ(source->maxDistance, 40.0f);
  // A missing clip leaves the pointer null but does not stop the other fields from loading.
  EXPECT_EQ(source->clip(), nullptr);
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "Sound 'AudioClip/NotShipped' not found"));
  // Source and listener share one object, so the distance is 0, inside minDistance, and the full
  // volume remains despite the spatial blend.
  EXPECT_NEAR(source->EffectiveGain(), 0.3f, 1e-5f);  // at the listener
}

}  // namespace
}  // namespace qf::test
