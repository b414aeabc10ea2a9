#pragma once
// Records a run into a replay file (app/ReplayFile.h): the header (seed, mode, the save files the
// run starts from), then every input event with the frame that first sees it (whoever fed it: a
// device, the driver, the built-in player), every change of the frame time, the driver's reseeds
// and injected faults, a state hash every `checkpointFrames` frames and at every moment the game
// announces (the end of each level), and at the end a last state hash and the number of frames.
// Recording only listens: the run goes exactly as it would unrecorded.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/FrameGuard.h"
#include "app/ReplayFile.h"
#include "engine/input/InputEvent.h"
#include "game/core/Providers.h"
#include "game/core/StateCheckpoints.h"

namespace qf {
class Engine;
class Input;
}  // namespace qf

namespace app {

// The checkpoint of the state as it is now, at `frame`, with every part's value.
ReplayCheckpoint CheckpointNow(qf::Engine& engine, std::int64_t frame, std::string_view moment);

class ReplayRecorder : public qf::InputObserver, public game::StateCheckpoints, public FrameObserver {
 public:
  // Writes the header and starts listening to the input. Throws std::runtime_error when the file
  // cannot be written.
  ReplayRecorder(qf::Engine& engine, qf::Input& input, const std::filesystem::path& file, const ReplayHeader& header);
  // Finishes the file if Finish was not called (a run that ended by an error).
  ~ReplayRecorder() override;
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  // Hears the moments the game announces (once the game manager exists).
  void ListenToCheckpoints(game::Providers& providers);

  void OnInputEvent(const qf::InputEvent& event, std::int64_t frame) override;
  void OnStateCheckpoint(game::GM& gm, std::string_view moment) override;
  void BeforeFrame(float frameSeconds) override;
  void AfterFrame() override;
  // The driver reseeded the game or armed a fault: the next frame sees it.
  void Reseeded(std::uint32_t seed);
  void FaultArmed(const std::string& text);

  // The last checkpoint and the end line; the recorder hears nothing afterwards.
  void Finish();

 private:
  std::int64_t NextFrame() const;

  qf::Engine& engine_;
  qf::Input& input_;
  ReplayWriter writer_;
  int checkpointFrames_;
  float frameSeconds_;
  game::ProviderRegistration checkpoints_;
  // Input events wait for the frame that sees them: one that arrives after the last frame (the
  // window closed, the frame limit reached) belongs to no frame of the recording and is left out.
  std::vector<ReplayAction> waitingInput_;
  bool finished_ = false;
};

}  // namespace app
