#pragma once
// A fighter of the player's camp other than the player: level loading files it among the friendly
// characters (GM.friendCharacterList), whose first opponents are the level's enemies.

#include "game/combat/Character.h"

namespace game {

class FriendC : public Character {
 public:
  FriendC() { characterCamp = CharacterCamp::friend_; }
};

}  // namespace game
