#pragma once
// What GM.ChangeWeapon needs of the player, who provides it (Providers.h) for as long as the player
// of a level lives.

namespace qf {
class GameObject;
class Transform;
}  // namespace qf

namespace game {

struct WeaponData;

class WeaponWielder {
 public:
  static constexpr const char* kProvidedBy = "the player of the level";
  virtual ~WeaponWielder() = default;
  virtual int& currentWeaponID() = 0;
  virtual int& sumAttack() = 0;
  // The attachment point of the player's weapons.
  virtual qf::Transform* weaponParent() = 0;
  // Takes the new weapon object (already a child of weaponParent, or null when its template is
  // missing) with its record: adds the `Weapon` component with the player as owner, destroys the
  // previous weapon object, stores the new one as `weapon`, and adds the weapon trail (start point
  // the child "Start", end point the child "End", material PathData::WeaponTrailMaterialPathArr[1],
  // switched off) as `weaponTrail`.
  virtual void EquipWeapon(qf::GameObject* weaponObject, const WeaponData& data) = 0;
};

}  // namespace game
