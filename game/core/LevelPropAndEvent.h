#pragma once
// What the game manager needs of a prop in effect for the level (`Prop`, game/items) and of an
// in-level event (`GameEvent`, game/events): it holds them in GM.usingPropList and GM.gameEventArr
// and ends them when the level or the game ends.

namespace game {

class PropBase {
 public:
  virtual ~PropBase() = default;
  // Starts the prop's effect for the level; the prop adds itself to GM.usingPropList.
  virtual void Init() = 0;
  // Ends the prop's effect; the prop removes itself from GM.usingPropList.
  virtual void OnEnd() = 0;
};

class GameEventBase {
 public:
  virtual ~GameEventBase() = default;
  // Ends the event: it removes every bus listener it added.
  virtual void End() = 0;
};

}  // namespace game
