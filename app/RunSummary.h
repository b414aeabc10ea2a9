#pragma once
// The one line of JSON a run of the built-in player or a replay ends with, on standard output:
//   {"seed": 1, "levelsWon": 1, "deaths": 0, "merit": 120, "coins": 1120, "gameSeconds": 95.3,
//    "wallSeconds": 0.41, "realTimeFactor": 232.4, "hash": "0123456789abcdef", "error": null}
// RunTally counts what the line reports by watching the game after every frame (it asks, it never
// changes anything, and it listens to no bus event, so watching leaves the state hash alone).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/FrameGuard.h"
#include "engine/core/Ref.h"

namespace qf {
class Engine;
}
namespace game {
class PlayerO;
struct CharacterData;
}  // namespace game

namespace app {

struct RunSummary {
  std::uint32_t seed = 0;
  int levelsWon = 0;
  int deaths = 0;  // the player fell (a revived player who falls again counts twice)
  int merit = 0;   // merit earned over the run, paid or not
  int coins = 0;   // copper coins of the profile at the end (or when the game last had one)
  double gameSeconds = 0.0;
  double wallSeconds = 0.0;
  std::string hash;  // the final state hash
  std::optional<std::string> error;
};

// {"seed", "levelsWon", "deaths", "merit", "coins", "gameSeconds", "wallSeconds",
// "realTimeFactor" (game seconds per wall second; 0 for no wall time), "hash", "error"} on one line.
std::string RunSummaryLine(const RunSummary& summary);

class RunTally : public FrameObserver {
 public:
  explicit RunTally(qf::Engine& engine) : engine_(engine) {}
  void AfterFrame() override;
  // The summary as of now: the tally, the clock and the state hash.
  RunSummary Summary(std::uint32_t seed, double wallSeconds, std::optional<std::string> error) const;

 private:
  qf::Engine& engine_;
  int levelsWon_ = 0;
  int deaths_ = 0;
  int meritPaid_ = 0;
  int coins_ = 0;
  // The profile of the game being watched (kept, so that a later one is never taken for it).
  std::shared_ptr<const game::CharacterData> profile_;
  int lastWins_ = 0;
  int lastMerit_ = 0;
  qf::Ref<game::PlayerO> player_;
  bool playerDead_ = false;
};

}  // namespace app
