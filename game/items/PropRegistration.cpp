/*
 * Connects class names to prop types, so the registry can be asked for a prop by its catalogue
 * name. A new prop class has to be added to the list below.
 */
#include "game/items/PropRegistration.h"

#include "game/core/PropClassRegistry.h"
#include "game/items/BagPills.h"
#include "game/items/GoldDagger.h"
#include "game/items/KillCountingProps.h"
#include "game/items/LevelStartProps.h"
#include "game/items/TimedProps.h"
#include "game/items/TreasureInformation.h"

namespace game {

namespace {

// The comma fold calls Register once per type, left to right; a type without kClassName does not
// compile.
template <class... Props>
void RegisterAll(PropClassRegistry& registry) {
  (registry.Register<Props>(Props::kClassName), ...);
}

}  // namespace

void RegisterPropClasses(PropClassRegistry& registry) {
  RegisterAll<BaiHuDan, QingLongDan, XuanWuDan, ZhuQueDan, RewardOrder, SecretCommission, BodyArmor, MoXinDan,
              ShenSuDan, YuXinDan, GoldDagger, DryCake, NingQiWan, TreasureInformation, Dagger, Liquor>(registry);
}

}  // namespace game
