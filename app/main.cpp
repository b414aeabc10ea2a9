// qingfeng: the game's executable.

#include <cstdio>
#include <string>

#include <CLI/CLI.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/DataFolder.h"
#include "engine/resources/ResourceStore.h"

int main(int argc, char** argv) {
  CLI::App cli{"Qingfeng, a sword-fighting game"};
  bool headless = false;
  int frames = -1;
  float seconds = -1.0f;
  std::string dataDir;
  std::string resources;
  cli.add_flag("--headless", headless, "run without a window, with a fixed frame time");
  cli.add_option("--frames", frames, "stop after this many frames");
  cli.add_option("--seconds", seconds, "stop after this many seconds of game time");
  cli.add_option("--data-dir", dataDir, "folder for saves and settings");
  cli.add_option("--resources", resources, "folder of the game's resources");
  CLI11_PARSE(cli, argc, argv);

  if (!dataDir.empty()) qf::SetDataFolder(dataDir);
  if (!resources.empty()) qf::ResourceStore::Instance().SetRoot(resources);

  std::printf("qingfeng %s\n", QF_VERSION);
  std::printf("data folder: %s\n", qf::DataFolder().string().c_str());
  std::printf("resources: %s\n", qf::ResourceStore::Instance().root().string().c_str());
  std::fflush(stdout);

  if (!headless) {
    qf::log::Error("the window is not available yet; run with --headless");
    return 2;
  }
  qf::Engine engine;
  constexpr float kFrame = 1.0f / 60.0f;
  if (frames < 0 && seconds < 0) frames = 1;
  if (seconds >= 0) {
    engine.RunFor(seconds, kFrame);
  } else {
    for (int i = 0; i < frames; ++i) engine.Step(kFrame);
  }
  qf::log::Infof("headless run ended after {} frames, {:.2f} s of game time", engine.time().frameCount,
                 engine.time().time);
  return 0;
}
