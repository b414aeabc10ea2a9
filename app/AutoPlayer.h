#pragma once
// The built-in player of whole runs (`--autoplay` in the game's scene). Between two frames it looks
// at what is on the screen and what the game's state says, and acts only as a person at the device
// would: a finger on the windows' buttons and on the battle HUD's joystick, the keys the HUD binds
// for its attack, block, dodge and skill controls. Every action enters through the input layer
// (`Input::Inject*`, so a recording hears it and a replay plays it back without this player); the
// player never calls the game around it.
//
// The run: the saved game from the title if there is one, else a new game, the level selection (the first bar, which
// every third level is the founding, occupation or defence level), the bar's shop (the inn's medicine and goods it can
// afford, the smithy's upgrades the iron pays for), the prepare window (every prop owned), the
// level (AutoFighter), the settlement, the hub; after the first win it saves from the hub and loads
// the save from the title once. A death is revived once; a second one gives the run up.
//
// Its own choices (reaction times, missed blocks at a skill below 1) draw from a generator of its
// own seeded from the run's seed, never from the game's.

#include <chrono>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/AutoFighter.h"
#include "app/FrameGuard.h"
#include "engine/core/Math.h"

namespace qf {
class Engine;
class GameObject;
class Input;
}  // namespace qf

namespace app {

struct AutoplaySettings {
  int levels = 1;      // levels to win before the run ends
  float skill = 1.0f;  // 0 to 1
  std::uint32_t seed = 0;
  // Game seconds a level may last before the run ends with an error.
  double levelTimeLimit = 1200.0;
};

class AutoPlayer : public FrameObserver {
 public:
  AutoPlayer(qf::Engine& engine, qf::Input& input, const AutoplaySettings& settings);

  // Decides and injects this frame's input.
  void BeforeFrame(float frameSeconds) override;

  // The run is over: the levels were won, the run was given up, or an error ended it.
  bool finished() const { return finished_; }
  int levelsWon() const { return levelsWon_; }
  bool gaveUp() const { return gaveUp_; }
  const std::optional<std::string>& error() const { return error_; }

 private:
  void Navigate(const std::vector<std::string>& windows, double now);
  void AtTitle(qf::GameObject& window);
  void AtHub(qf::GameObject& window);
  void AtInn(qf::GameObject& window);
  void AtSmithy(qf::GameObject& window);
  void AtPrepare(qf::GameObject& window);
  void AtDeath(qf::GameObject& window);
  void AtBag(qf::GameObject& window);
  void InLevel(double now);
  // A tap of finger 0 on the control: down now, up before the next frame's decisions. False when
  // the control is missing, hidden or not interactable.
  bool Tap(qf::GameObject* control);
  bool TapNamed(qf::GameObject& window, const std::string& name);
  void Fail(const std::string& what);

  qf::Engine& engine_;
  qf::Input& input_;
  AutoplaySettings settings_;
  std::mt19937 random_;
  AutoFighter fighter_;

  bool finished_ = false;
  bool gaveUp_ = false;
  std::optional<std::string> error_;
  int levelsWon_ = 0;

  // Finger 0 is down and lifts at the next decision; then the player waits `pause_` frames so
  // that what the tap opened has set itself up.
  bool fingerDown_ = false;
  qf::Vec2 fingerAt_{0.0f};
  int pause_ = 0;
  // The same top window without anything to do for this many frames ends the run.
  std::string lastTop_;
  int idleFrames_ = 0;

  bool inLevel_ = false;
  double levelStartedAt_ = 0.0;
  const char* levelKind_ = "";
  std::chrono::steady_clock::time_point levelWallStart_;
  bool savedAndLoaded_ = false;
  bool saving_ = false;           // the hub's save was asked for; its confirmation comes next
  bool loadPending_ = false;      // a save waits at the title to be loaded
  int purchases_ = 0;             // purchases tried in the open shop
  int propsChosen_ = -1;          // prop entries chosen in the open prepare window (-1: panel not opened)
  bool started_ = false;          // a new game was begun from the title
  bool clearingCounted_ = false;  // the open settlement's win is counted
  bool bagCellTapped_ = false;    // the open bag's medicine is selected
  bool bagUsed_ = false;          // the open bag's medicine is taken
};

}  // namespace app
