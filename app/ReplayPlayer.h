#pragma once
// Plays a replay back: before each frame it feeds the game, through the input layer, what the
// recording says reached it before that frame (input events, the frame time, reseeds, faults),
// and it takes the state hash at the same checkpoints as the recording did, comparing each with
// the recorded one. The first checkpoint that differs ends the replay: the difference names the
// checkpoint (its number, moment and frame) and the parts of the state that differ, and the log
// gets each such part's recorded and replayed value.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/FrameGuard.h"
#include "app/ReplayFile.h"
#include "game/core/Providers.h"
#include "game/core/StateCheckpoints.h"

namespace qf {
class Engine;
class Input;
}  // namespace qf

namespace app {

class ReplayPlayer : public game::StateCheckpoints, public FrameObserver {
 public:
  // `armFault` injects a fault as the driver's `fault` request did.
  ReplayPlayer(qf::Engine& engine, qf::Input& input, const Replay& replay,
               std::function<void(const std::string&)> armFault);

  // Compares the moments the game announces (once the game manager exists).
  void ListenToCheckpoints(game::Providers& providers);

  // Whether every recorded frame has run or a difference was found.
  bool finished() const;
  // Feeds what reached the game before the next frame and returns that frame's time.
  float PrepareNextFrame();
  void AfterFrame() override;
  void OnStateCheckpoint(game::GM& gm, std::string_view moment) override;
  // After the last frame: the last checkpoints, and any the replay never reached.
  void Finish();

  const std::optional<std::string>& difference() const { return difference_; }
  int checkpointsCompared() const { return compared_; }

 private:
  void Compare(std::string_view moment);
  void Differ(std::string text);

  qf::Engine& engine_;
  qf::Input& input_;
  const Replay& replay_;
  std::function<void(const std::string&)> armFault_;
  game::ProviderRegistration checkpoints_;
  std::size_t nextAction_ = 0;
  std::size_t nextCheckpoint_ = 0;
  float frameSeconds_;
  int compared_ = 0;
  std::optional<std::string> difference_;
};

}  // namespace app
