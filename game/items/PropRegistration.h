#pragma once
// Every prop class by the name the catalogue's pictures give it.

namespace game {

class PropClassRegistry;

// Registers BaiHuDan, QingLongDan, XuanWuDan, ZhuQueDan, RewardOrder, SecretCommission, BodyArmor,
// MoXinDan, ShenSuDan, YuXinDan, GoldDagger, DryCake, NingQiWan, TreasureInformation, and the timed
// props Dagger and Liquor.
void RegisterPropClasses(PropClassRegistry& registry);

}  // namespace game
