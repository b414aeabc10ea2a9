#pragma once
// Where the game manager reaches subsystems that are built on top of it. Each slot is filled by
// the subsystem named in its comment when that subsystem starts up (for example the window manager
// fills the window slots on creation). Until then the game manager logs that the step is not
// available and goes on; no slot ever stands in for a result. docs/architecture-seams.md lists
// every slot and the call that fills it.
//
// Props (game/items) and in-level events (game/events) are held by the manager through the two
// small bases below, from which `Prop` and `GameEvent` derive.

#include <functional>
#include <string>

#include "game/world/PropCatalogue.h"

namespace qf {
class GameObject;
class Transform;
}  // namespace qf

namespace game {

class GM;
class Character;
struct WeaponData;
struct CharacterData;
struct DiaLogData;

// What the manager needs of a prop in effect for the level (`Prop`, game/items).
class PropSeam {
 public:
  virtual ~PropSeam() = default;
  // Ends the prop's effect; the prop removes itself from GM.usingPropList.
  virtual void OnEnd() = 0;
};

// What the manager needs of an in-level event (`GameEvent`, game/events).
class GameEventSeam {
 public:
  virtual ~GameEventSeam() = default;
  virtual void End() = 0;
};

// What GM.ChangeWeapon needs of the player (`PlayerC`, game/combat).
class WeaponWielderSeam {
 public:
  virtual ~WeaponWielderSeam() = default;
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

struct GMSeams {
  // Window manager `UIManager` (game/ui).
  std::function<void()> openStartWindow;
  std::function<void()> openClearingWindow;
  std::function<void(const DiaLogData&)> openDialogWindow;
  std::function<void(const std::string&)> openMessageWindow;
  std::function<void()> openFightPanelModel;
  // Destroys the battle HUD (`UIManager.fightPanel`), if one is open.
  std::function<void()> destroyFightPanel;
  // The window manager's own scene object, whose children are the open windows.
  std::function<qf::GameObject*()> windowManagerNode;

  // Awards, drops and the prop catalogue (game/world).
  PropActionBinder propActionBinder;  // binds each catalogue entry's action
  std::function<void(GM&, Character*)> onKill;
  std::function<void(GM&, int, const std::string&)> onGetContribution;

  // Minimap (game/world): removes the player from the moving markers.
  std::function<void(GM&)> removePlayerFromMiniMap;

  // Player character and its animation states (game/combat, game/ai).
  // Copies the live player's name, hit points, attack, defence, weapon, inner energy and revive
  // counters into the profile.
  std::function<void(GM&, CharacterData&)> copyPlayerIntoProfile;
  // Runs the sub-state-exit step of every player animation-state behaviour so that none keeps a
  // bus listener; a failure in one behaviour must not stop the others.
  std::function<void(GM&)> exitPlayerAnimationStates;
  // The player of the current level as a weapon wielder, or null when there is none.
  std::function<WeaponWielderSeam*(GM&)> weaponWielder;
  // Test mode: sets up the hand-placed player (PlayerO, weapon 13, opponents, test HUD).
  std::function<void(GM&, qf::GameObject& player)> setUpTestPlayer;
  // Test mode: sets up one hand-placed object tagged "Enemy"; false when it carries no EnemyC.
  std::function<bool(GM&, qf::GameObject& enemy)> setUpTestEnemy;

  // Navigation (engine nav surface of the map): removes the map's navigation data.
  std::function<void(GM&)> removeNavigationData;
};

}  // namespace game
