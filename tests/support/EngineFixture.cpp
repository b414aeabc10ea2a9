#include "tests/support/EngineFixture.h"

#include <cstdlib>
#include <random>
#include <string>

#include "engine/core/Random.h"
#include "engine/resources/DataFolder.h"

namespace qf::test {

TempFolder::TempFolder() {
  std::random_device rd;
  const auto base = std::filesystem::temp_directory_path();
  for (;;) {
    path_ = base / ("qingfeng-test-" + std::to_string(rd()));
    if (std::filesystem::create_directories(path_)) break;
  }
}

TempFolder::~TempFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

EngineFixture::EngineFixture() {
  // Tests never play sound: SDL's dummy driver stands in for a sound card (one environment
  // variable is all a discovered test can be given, and that one names the resources).
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  SetDataFolder(dataFolder.path());
  Random::InitState(12345);
  log::SetPrinting(false);
}

EngineFixture::~EngineFixture() {
  log::SetPrinting(true);
}

void EngineFixture::StepFrames(int frames, float frameSeconds) {
  for (int i = 0; i < frames; ++i) engine.Step(frameSeconds);
}

}  // namespace qf::test
