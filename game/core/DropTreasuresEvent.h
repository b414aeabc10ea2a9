#pragma once
// The bus event `dropTreasures`: an award drawn for the death of a boss, a named character or a
// treasure carrier, broadcast before the award is paid, so that a prop in effect may raise it (the
// golden dagger turns a manual into its top tier). A listener receives the award itself and may
// change it in place; what it leaves there is what is paid. The pointer is valid during the
// broadcast only.

#include "game/core/CallBack.h"
#include "game/world/AwardData.h"

namespace game {

using DropTreasuresListener = CallBack<AwardInfo*>;

}  // namespace game
