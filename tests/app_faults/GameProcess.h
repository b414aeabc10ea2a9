#pragma once
// The real game binary as a child process, for the tests of how it starts and stops: arguments,
// optionally another user, standard input through a pipe, standard output and error kept in files.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/EngineFixture.h"

namespace qf::test {

class GameProcess {
 public:
  // Starts QINGFENG_BINARY with the arguments; `asUser` runs it as that user (the caller must be root).
  explicit GameProcess(const std::vector<std::string>& arguments, std::optional<uid_t> asUser = std::nullopt);
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  void WriteLine(const std::string& line);
  // The next line of standard output within the time, or nothing.
  std::optional<std::string> ReadLine(std::chrono::seconds timeout);
  void Signal(int signal);
  // The exit code (128 + signal when killed by one), or nothing when it has not ended in time.
  std::optional<int> Wait(std::chrono::seconds timeout);
  std::string StandardError() const;
  std::string StandardOutput() const;

 private:
  TempFolder files_;
  pid_t pid_ = -1;
  int toGame_ = -1;
  std::optional<int> exitCode_;
  std::size_t readOffset_ = 0;
};

// Runs the game to its end (killed after the timeout) and returns the exit code.
int RunGame(const std::vector<std::string>& arguments, std::string* standardError = nullptr,
            std::optional<uid_t> asUser = std::nullopt, std::chrono::seconds timeout = std::chrono::seconds(120));

// The non-empty lines of a text.
std::vector<std::string> Lines(const std::string& text);

}  // namespace qf::test
