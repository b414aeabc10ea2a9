#pragma once
// The concrete neutral character placed in a level (the village head, a passer-by, a merchant, the
// doctor, a besieged character, a dog's owner): a NeutralityC and nothing more.

#include "game/combat/NeutralityC.h"

namespace game {

class NeutralityO : public NeutralityC {};

}  // namespace game
