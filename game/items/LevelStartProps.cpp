/*
 * Applies one-time bonuses to the level's player: the base class waits for the end of loading and
 * hands the player to the derived class's Strengthen.
 */
#include "game/items/LevelStartProps.h"

#include "game/combat/PlayerC.h"
#include "game/combat/Weapon.h"
#include "game/core/GM.h"

namespace game {

void LevelStartProp::Init() {
  Prop::Init();
  Listen(EventName::LoadGameFinish, CallBack<PlayerC*>(this, &LevelStartProp::OnLoadGameFinish));
}

void LevelStartProp::OnLoadGameFinish(PlayerC* player) {
  // Dropped even when the player is null, so a later broadcast cannot add the bonus again.
  StopListening(EventName::LoadGameFinish);
  if (player) Strengthen(*player);
}

void BodyArmor::Strengthen(PlayerC& player) {
  player.ArmorHP += kArmorHP;
}

void MoXinDan::Strengthen(PlayerC& player) {
  const Weapon* weapon = player.weapon.get();
  const int power = weapon && weapon->weaponData ? weapon->weaponData->power : 0;
  // Attack 10 with power 7 adds 17 / 3 = 5; without weapon data, 10 / 3 = 3.
  player.sumAttack += (player.attack + power) / 3;
}

void ShenSuDan::Strengthen(PlayerC& player) {
  player.sumMoveSpeed += kMoveSpeed;
}

void YuXinDan::Strengthen(PlayerC& player) {
  const std::shared_ptr<CharacterData> profile = GM::Instance()->GetCharacterData();
  if (profile && profile->defense <= kMostDefense) player.sumDefense += kDefense;
}

}  // namespace game
