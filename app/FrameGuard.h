#pragma once
// The game's one error boundary. Every frame loop of the executable (window, headless,
// screenshot, driver) runs its frames through a FrameGuard.
//
// Two kinds of failure:
// - An error during a frame once the game is up: the error and its frame go to the log, the
//   scene's way back runs (the game scene returns to the title: the level is cleaned up, the game
//   ends, the start window and a message window open; no save file is touched) and the loop goes
//   on. Step reports the error, so the driver can answer with it and end with a failing code.
// - A packaging fault (a broken or missing resource, qf::ResourceError) before the game is up, an
//   error in a scene that has no way back, or an error on the way back itself: FatalError, which
//   main turns into one line on standard error and a non-zero exit.

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace qf {
class Engine;
}

namespace app {

class FatalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct FrameRecovery {
  // Whether the game is up (the game scene: its start window has opened). Until then a broken
  // resource is a packaging fault. Empty: up from the first frame.
  std::function<bool()> gameIsUp;
  // Takes the game back to a state it can go on from. Empty: every frame error is fatal.
  std::function<void()> recover;
};

// Hears every frame a FrameGuard runs: before it, with its frame time, and after it (also after a
// frame that failed and was recovered from).
class FrameObserver {
 public:
  virtual ~FrameObserver() = default;
  virtual void BeforeFrame(float frameSeconds) { (void)frameSeconds; }
  virtual void AfterFrame() {}
};

class FrameGuard {
 public:
  FrameGuard(qf::Engine& engine, FrameRecovery recovery);

  // Runs one frame. Returns the error text of a frame that failed and was recovered from, nothing
  // for a frame that ran; throws FatalError as described above.
  std::optional<std::string> Step(float frameSeconds);

  // Frames that failed and were recovered from.
  int failedFrames() const { return failedFrames_; }

  // Observers are told in the order they were added; each must outlive its use.
  void AddObserver(FrameObserver& observer) { observers_.push_back(&observer); }

 private:
  std::optional<std::string> Fail(const std::string& what, bool packagingFault);
  // Leaves the engine as a finished frame would: out of the fixed step, with destroyed objects
  // released.
  void FinishBrokenFrame();

  std::optional<std::string> RunFrame(float frameSeconds);

  qf::Engine& engine_;
  FrameRecovery recovery_;
  std::vector<FrameObserver*> observers_;
  bool up_ = false;
  int failedFrames_ = 0;
};

}  // namespace app
