/*
 * Runs the game binary as a forked child and lets a test write to it, signal it and learn how it
 * ended. Lines go down a pipe to the child's standard input; its output goes to two files that the
 * parent rereads, so a child that prints a lot does not block on a full pipe. ReadLine and Wait
 * poll until a deadline and keep their progress in readOffset_ and exitCode_, and the destructor
 * kills a child that Wait has not reaped.
 */
#include "tests/app_faults/GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace qf::test {

namespace {

// A file the child has not created yet reads as an empty string, so polling may begin right after
// the fork.
std::string ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

GameProcess::GameProcess(const std::vector<std::string>& arguments, std::optional<uid_t> asUser) {
  int input[2];
  if (pipe(input) != 0) throw std::runtime_error("pipe failed");
  const std::string out = (files_.path() / "stdout").string();
  const std::string err = (files_.path() / "stderr").string();
  if (asUser) std::filesystem::permissions(files_.path(), std::filesystem::perms::all);
  pid_ = fork();
  if (pid_ == 0) {
    dup2(input[0], 0);
    const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    dup2(outFd, 1);
    dup2(errFd, 2);
    // If the child kept its own copy of the write end, closing toGame_ in the parent could not
    // bring end of file on its standard input.
    close(input[1]);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!getenv("QINGFENG_RESOURCES")) setenv("QINGFENG_RESOURCES", QINGFENG_SOURCE_DATA, 1);
    // The group goes first, because setgid would be refused once the user is no longer root.
    if (asUser && (setgid(*asUser) != 0 || setuid(*asUser) != 0)) _exit(126);
    std::vector<char*> argv;
    std::string binary = QINGFENG_BINARY;
    argv.push_back(binary.data());
    std::vector<std::string> copies = arguments;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    // _exit skips the exit handlers and buffered output copied from the parent. Wait reports 127
    // for a failed exec and 126 for a failed change of user.
    _exit(127);
  }
  close(input[0]);
  toGame_ = input[1];
}

GameProcess::~GameProcess() {
  if (toGame_ >= 0) close(toGame_);
  // A set exitCode_ means the child is already reaped and its pid may belong to another process.
  if (!exitCode_ && pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

void GameProcess::WriteLine(const std::string& line) {
  const std::string text = line + "\n";
  if (write(toGame_, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
    throw std::runtime_error("cannot write to the game");
}

std::optional<std::string> GameProcess::ReadLine(std::chrono::seconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    const std::string text = StandardOutput();
    // A last line without its newline stays unread: with "ab\ncd" the call returns "ab", moves the
    // offset to 3 and leaves "cd" for later.
    const std::size_t end = text.find('\n', readOffset_);
    if (end != std::string::npos) {
      std::string line = text.substr(readOffset_, end - readOffset_);
      readOffset_ = end + 1;
      return line;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return std::nullopt;
}

void GameProcess::Signal(int signal) {
  kill(pid_, signal);
}

std::optional<int> GameProcess::Wait(std::chrono::seconds timeout) {
  if (exitCode_) return exitCode_;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      // Death by SIGTERM, signal 15, gives 143.
      exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return exitCode_;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return std::nullopt;
}

std::string GameProcess::StandardError() const {
  return ReadWhole(files_.path() / "stderr");
}

std::string GameProcess::StandardOutput() const {
  return ReadWhole(files_.path() / "stdout");
}

int RunGame(const std::vector<std::string>& arguments, std::string* standardError, std::optional<uid_t> asUser,
            std::chrono::seconds timeout) {
  GameProcess game(arguments, asUser);
  const std::optional<int> code = game.Wait(timeout);
  if (standardError) *standardError = game.StandardError();
  // -1 stands for a timeout; the destructor then kills the game on return.
  return code.value_or(-1);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace qf::test
