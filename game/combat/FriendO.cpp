/*
 * Announces a friend's hit on the event bus, passing this character.
 */
#include "game/combat/FriendO.h"

#include "game/core/EventCenter.h"

namespace game {

void FriendO::OnHurt() {
  EventCenter::Broadcast<Character*>(EventName::hurt, this);
}

}  // namespace game
