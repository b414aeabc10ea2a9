#pragma once
// What using an item of the prop catalogue does. The catalogue's "action" is the action's name and
// its parameter p, comma-separated; the action is invoked with a count n (an award's count):
//   "回满生命"        recoverHP 9999 (the hit points refill to the maximum)
//   "恢复"            recoverHP p
//   "增加角色攻击力"  GM.CharacterAttackIncrease(p)
//   "增加角色体力"    GM.CharacterMixHPIncrease(p)
//   "增加角色防御力"  GM.CharacterDefenseIncrease(p)
//   "增加气"          the level's player gains p inner energy
//   "更换武器"        ChangeWeapon p (p a weapon id)
//   "铜钱", "铁块"    n copper coins, n iron into the bag (ids 1 and 2)
//   "攻击力翻倍"      a prop of the class "Dagger" is created and put into effect
//   "技能无消耗"      a prop of the class "Liquor" is created and put into effect
//   "开挂"            the level's player's effective attack becomes 999, and a message says so
// Any other name does nothing (no action is bound). The parameter is read from the catalogue text
// when the action runs; an action that needs one and has none (or one that is not a whole number)
// is a data error then (CatalogueError). Actions on the level's player do nothing but say so in
// the log when no level is being played, and so do the two timed props when no prop class of
// their name is registered.

#include <functional>

namespace game {

class GM;
class PropClassRegistry;
struct PropData;

// The action bound to a catalogue entry, or an empty function for one that does nothing. The two
// timed props are created from `classes` (the game's registry, PropClassRegistry::Instance()).
std::function<void(int)> PropAction(GM& gm, const PropData& prop, const PropClassRegistry& classes);

}  // namespace game
