// qingfeng: the game's executable.

#include <cstdio>
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "app/DriverMode.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/DataFolder.h"
#include "engine/resources/ResourceStore.h"

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;

void RunHeadless(qf::Engine& engine, const app::AppOptions& options) {
  int frames = options.frames;
  if (frames < 0 && options.seconds < 0) frames = 1;
  if (options.seconds >= 0) {
    engine.RunFor(options.seconds, kHeadlessFrame);
  } else {
    for (int i = 0; i < frames; ++i) engine.Step(kHeadlessFrame);
  }
  qf::log::Infof("headless run ended after {} frames, {:.2f} s of game time", engine.time().frameCount,
                 engine.time().time);
}

}  // namespace

int main(int argc, char** argv) {
  app::AppOptions options;
  if (std::optional<int> exit = app::ParseOptions(argc, argv, options)) return *exit;

  qf::LogLevel level = qf::LogLevel::Info;
  qf::log::ParseLevel(options.logLevel, level);
  qf::log::SetPrintLevel(level);
  if (!options.dataDir.empty()) qf::SetDataFolder(options.dataDir);
  if (!options.resources.empty()) qf::ResourceStore::Instance().SetRoot(options.resources);
  if (options.seed) qf::Random::InitState(*options.seed);

  // Standard output belongs to the driver's replies when it runs.
  std::FILE* banner = options.driver ? stderr : stdout;
  std::fprintf(banner, "qingfeng %s\n", QF_VERSION);
  std::fprintf(banner, "data folder: %s\n", qf::DataFolder().string().c_str());
  std::fprintf(banner, "resources: %s\n", qf::ResourceStore::Instance().root().string().c_str());
  std::fflush(banner);

  if (options.autoplay) {
    qf::log::Error("--autoplay is not available yet: the built-in player has not been written");
    return 2;
  }
  if (options.testScene) {
    qf::log::Error("--test-scene is not available yet: the training level needs the fighters");
    return 2;
  }
  if (!options.headless) {
    qf::log::Error("the window is not available yet; run with --headless");
    return 2;
  }

  qf::Engine engine;
  std::unique_ptr<qf::DriverSession> driver;
  if (options.driver) driver = std::make_unique<qf::DriverSession>(engine, qf::DriverHooks{}, kHeadlessFrame);
  if (driver) return app::RunDriverMode(*driver);
  RunHeadless(engine, options);
  return 0;
}
