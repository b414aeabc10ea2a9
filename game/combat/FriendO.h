#pragma once
// The concrete friendly fighter placed in a level: it announces the hits it takes, so that the
// enemies near it and the in-level events hear of them as of any other hurt fighter.

#include "game/combat/FriendC.h"

namespace game {

class FriendO : public FriendC {
 public:
  // Broadcasts `hurt` with this character.
  void OnHurt();
};

}  // namespace game
