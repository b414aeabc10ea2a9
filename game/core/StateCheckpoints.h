#pragma once
// Moments at which the state of the game is worth comparing between two runs of the same seed and
// inputs. The end of every level is one: GM.CleanSence announces it before anything of the level
// is cleaned up, so the state compared is the level as it ended (a won level with its win already
// counted). The level's own code may announce further moments of its own (the start of a level).
// Whoever records or checks a run (the replays, app/) provides the interface for as long as it
// runs; without a provider an announcement does nothing.

#include <string_view>

namespace game {

class GM;

class StateCheckpoints {
 public:
  static constexpr const char* kProvidedBy = "the replay recorder or player";
  virtual ~StateCheckpoints() = default;
  virtual void OnStateCheckpoint(GM& gm, std::string_view moment) = 0;
};

// The moment GM.CleanSence announces.
inline constexpr std::string_view kLevelEndCheckpoint = "level end";

// Tells every provider of StateCheckpoints, lowest order first, that `moment` has come.
void AnnounceStateCheckpoint(GM& gm, std::string_view moment);

}  // namespace game
