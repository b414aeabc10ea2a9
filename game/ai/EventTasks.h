#pragma once
// Talking to the rest of the game from a tree: announcing a discovery on the bus and running a
// callback the game handed to the tree.

#include "engine/bt/Task.h"
#include "game/ai/SharedVariables.h"

namespace game::bt {

// Broadcasts discoveredPlayer with MyCharacter: Success; Failure without one.
class BroadcastDiscoveredPlayer : public qf::Action {
 public:
  SharedCharacter MyCharacter;

  void Fields(qf::TaskFields& f) override;
  qf::TaskStatus OnUpdate() override;
};

// Runs the callback: Success; Failure without one (or when its receiver is gone).
class DelegateAction : public qf::Action {
 public:
  SharedCallBack action;

  void Fields(qf::TaskFields& f) override;
  qf::TaskStatus OnUpdate() override;
};

}  // namespace game::bt
