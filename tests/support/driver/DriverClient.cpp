/*
 * Runs the game as a child process and exchanges one line per request with it over two pipes. The
 * constructor starts the binary and blocks until its first line, kept as the ready report; after
 * that Request writes a line and ReadLine collects the answer, leaving surplus bytes in buffered_
 * for the next call. Standard error goes to a file in the temporary folder, so exceptions can
 * quote it. Closing the game's input ends it, and exitCode_ marks the process as already waited
 * for.
 */
#include "tests/support/driver/DriverClient.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

// POSIX leaves this declaration to the program.
extern char** environ;

namespace qf::test {

namespace {

// Copies the parent's environment but drops the variables that are set again below, since with two
// entries of one name it would be up to the child which one it sees.
std::vector<std::string> ChildEnvironment(const std::filesystem::path& dataFolder, bool drawsWithOpenGl) {
  std::vector<std::string> env;
  bool sanitizerOptions = false;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    // The equals sign belongs to the prefix, so a longer name that merely begins the same way is
    // kept.
    if (entry.rfind("QINGFENG_DATA_DIR=", 0) == 0 || entry.rfind("SDL_VIDEODRIVER=", 0) == 0 ||
        entry.rfind("SDL_AUDIODRIVER=", 0) == 0)
      continue;
    if (drawsWithOpenGl && entry.rfind("ASAN_OPTIONS=", 0) == 0) {
      entry += ":detect_leaks=0";  // a later option wins
      sanitizerOptions = true;
    }
    env.push_back(entry);
  }
  // Covers a parent without ASAN_OPTIONS, where the loop had no entry to extend.
  if (drawsWithOpenGl && !sanitizerOptions) env.push_back("ASAN_OPTIONS=detect_leaks=0");
  env.push_back("QINGFENG_DATA_DIR=" + dataFolder.string());
  env.push_back("SDL_VIDEODRIVER=offscreen");
  env.push_back("SDL_AUDIODRIVER=dummy");
  // A value set in the parent was already copied by the loop, so the default is added only when
  // there is none.
  if (!std::getenv("QINGFENG_RESOURCES")) env.push_back(std::string("QINGFENG_RESOURCES=") + QINGFENG_SOURCE_DATA);
  return env;
}

// The result points into the given strings and ends with the null that argv and envp need. The
// vector must outlive the result and stay unchanged while it is in use.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (std::string& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

}  // namespace

DriverClient::DriverClient(std::vector<std::string> extraArguments, bool drawsWithOpenGl) {
  int input[2];
  int output[2];
  // Close-on-exec leaves the child only the copies made by dup2. If it inherited the write end of
  // its own input, closing toGame_ would never give it end of file.
  if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const std::filesystem::path errorFile = data_.path() / "stderr.txt";

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

  std::vector<std::string> args = {QINGFENG_BINARY, "--headless", "--driver", "--data-dir", data_.path().string()};
  for (std::string& a : extraArguments) args.push_back(std::move(a));
  std::vector<std::string> env = ChildEnvironment(data_.path(), drawsWithOpenGl);
  std::vector<char*> argv = Pointers(args);
  std::vector<char*> envp = Pointers(env);
  const int spawned = posix_spawn(&pid_, QINGFENG_BINARY, &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The child's ends must be closed here too: while output[1] stayed open in this process, a game
  // that exits would not show as end of file and ReadLine would wait out its timeout.
  close(input[0]);
  close(output[1]);
  toGame_ = input[1];
  fromGame_ = output[0];
  // posix_spawn returns the error number instead of setting errno.
  if (spawned != 0) {
    pid_ = -1;
    throw std::runtime_error(std::string("cannot start ") + QINGFENG_BINARY + ": " + std::strerror(spawned));
  }
  const std::optional<std::string> first = ReadLine(std::chrono::seconds(120));
  if (!first) throw std::runtime_error("the game did not report ready; its standard error:\n" + StandardError());
  ready_ = nlohmann::json::parse(*first);
}

DriverClient::~DriverClient() {
  if (toGame_ >= 0) close(toGame_);
  if (pid_ > 0 && !exitCode_) {
    // Closing standard input ends the driver loop; give it a moment, then stop it.
    for (int i = 0; i < 50 && !exitCode_; ++i) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_)
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      else
        usleep(100000);
    }
    if (!exitCode_) {
      kill(pid_, SIGKILL);
      // A killed child still has to be waited for, or it stays a zombie.
      waitpid(pid_, nullptr, 0);
    }
  }
  if (fromGame_ >= 0) close(fromGame_);
}

// Returns a line without its newline, or nothing on timeout, error or end of output; an unfinished
// line stays in buffered_.
std::optional<std::string> DriverClient::ReadLine(std::chrono::seconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (const size_t newline = buffered_.find('\n'); newline != std::string::npos) {
      std::string line = buffered_.substr(0, newline);
      buffered_.erase(0, newline + 1);
      return line;
    }
    // Recomputed on each pass, so neither signals nor output arriving in small pieces extend the
    // total wait.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd p{fromGame_, POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return std::nullopt;
    char chunk[4096];
    const ssize_t got = read(fromGame_, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return std::nullopt;  // the game closed its output
    buffered_.append(chunk, static_cast<size_t>(got));
  }
}

// Replies are matched to requests by order alone, so each request must produce exactly one line.
nlohmann::json DriverClient::Request(const std::string& line, std::chrono::seconds timeout) {
  const std::string request = line + "\n";
  if (write(toGame_, request.data(), request.size()) != static_cast<ssize_t>(request.size()))
    throw std::runtime_error("cannot send '" + line + "' to the game; its standard error:\n" + StandardError());
  const std::optional<std::string> reply = ReadLine(timeout);
  if (!reply) throw std::runtime_error("no reply to '" + line + "'; the game's standard error:\n" + StandardError());
  return nlohmann::json::parse(*reply);
}

// Remembers the result because a process can be waited for only once. Death by signal gives 128
// plus its number, as in shells: SIGKILL, 9, gives 137.
int DriverClient::Wait() {
  if (exitCode_) return *exitCode_;
  int status = 0;
  waitpid(pid_, &status, 0);
  exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  return *exitCode_;
}

int DriverClient::Quit() {
  Request("quit");
  close(toGame_);
  // Keeps the destructor from closing the same descriptor again, as its number may be in use
  // elsewhere by then.
  toGame_ = -1;
  return Wait();
}

std::string DriverClient::StandardError() const {
  std::ifstream in(data_.path() / "stderr.txt");
  std::stringstream text;
  text << in.rdbuf();
  std::string all = text.str();
  // Keeps messages short: of 5000 bytes the first 1000 are dropped, even if that cuts a line in
  // two.
  constexpr size_t kTail = 4000;
  return all.size() > kTail ? all.substr(all.size() - kTail) : all;
}

}  // namespace qf::test
