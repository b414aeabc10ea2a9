#pragma once
// A headless engine with a fresh temporary data folder, a fixed seed and a log capture.

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace qf::test {

// A temporary folder removed when the object goes away.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture();
  ~EngineFixture() override;

  // Steps frames of the given length.
  void StepFrames(int frames, float frameSeconds = 1.0f / 60.0f);
  Scene& scene() { return engine.scene(); }

  TempFolder dataFolder;
  LogCapture logs;
  Engine engine;
};

}  // namespace qf::test
