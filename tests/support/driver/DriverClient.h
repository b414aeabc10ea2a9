#pragma once
// Starts the real game binary with --headless --driver in a fresh temporary data folder and talks
// to it one request line at a time, as the automation protocol describes.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/EngineFixture.h"

namespace qf::test {

class DriverClient {
 public:
  // Extra command-line arguments go after --headless --driver --data-dir. A game that will draw
  // with OpenGL (screenshots) is started without LeakSanitizer's exit check: Mesa unloads its
  // driver when the borrowed context closes, and the driver's own allocations then show as leaks
  // from an unknown module (see tests/engine_platform/GlDrivers.h); every other sanitizer check
  // stays on.
  explicit DriverClient(std::vector<std::string> extraArguments = {}, bool drawsWithOpenGl = false);
  ~DriverClient();
  DriverClient(const DriverClient&) = delete;
  DriverClient& operator=(const DriverClient&) = delete;

  // The first line the game wrote: {"ok":true,"ready":true,...}.
  const nlohmann::json& ready() const { return ready_; }
  // Sends one request and waits for its reply. Throws when the game exits or does not answer in
  // time, with the end of its standard error in the message.
  nlohmann::json Request(const std::string& line, std::chrono::seconds timeout = std::chrono::seconds(120));
  // Sends quit and waits for the process; returns its exit code.
  int Quit();

  const std::filesystem::path& dataFolder() const { return data_.path(); }
  // Everything the game wrote to standard error so far.
  std::string StandardError() const;

 private:
  std::optional<std::string> ReadLine(std::chrono::seconds timeout);
  int Wait();

  TempFolder data_;
  int pid_ = -1;
  int toGame_ = -1;
  int fromGame_ = -1;
  std::string buffered_;
  nlohmann::json ready_;
  std::optional<int> exitCode_;
};

}  // namespace qf::test
