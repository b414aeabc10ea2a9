#pragma once
// The concrete player object of a level. It wires the player into the event bus (kills, attribute
// gains, weapon changes, skill clips, healing), the camera rig, its sounds, the contacts of its
// body and its attack sites; it shows its sword trail while an attack window is open; and for as
// long as it lives it is the game manager's weapon wielder (GM.ChangeWeapon), a level
// participant (what a won level keeps of it, and the clean-up of its animation states), the
// revive counters of the death window (PlayerResurgence) and the player whose executions heal it
// once the skill "处决敌人回血" is unlocked (ExecuteRecover).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/combat/PlayerC.h"
#include "game/core/LevelParticipant.h"
#include "game/core/Providers.h"
#include "game/core/WeaponWielder.h"

namespace qf {
class SwordTrail;
}

namespace game {

class AttackSite;

class PlayerO : public PlayerC, public LevelParticipant {
 public:
  // The event parameter of the kick of an execution; its attack site is element 0.
  static constexpr const char* kKickSiteAttack = "StabInChest_Hit";
  // Colours of the attribute-gain texts: attack, vitality, defence.
  static inline const qf::Vec4 kAttackGainColor{0.7f, 0.3f, 0.3f, 1.0f};
  static inline const qf::Vec4 kMixHPGainColor{0.2f, 0.7f, 0.7f, 1.0f};
  static inline const qf::Vec4 kDefenseGainColor{0.4f, 0.7f, 0.2f, 1.0f};

  // Body points: element 0 is the camera's look-at target, element 2 its follow target.
  std::vector<qf::Ref<qf::GameObject>> bodyRootArr;
  qf::Ref<qf::SwordTrail> weaponTrail;  // on while an attack window is open
  // Extra hit colliders; element 0 is the kick site.
  std::vector<qf::Ref<AttackSite>> myAttackSites;

  // ---- Overrides. ----
  // The base window; an opening one plays the sound named by its string and shows the trail, a
  // closing one ends the attack (isFinishAttack) and hides the trail.
  void DamageDetermineSwitch(const AnimationEvent& e) override;
  // bool "Charge" on; the button's stages become one of 0.8 s, timed from now.
  void OnChage() override;
  void SpasticityEnd(int i) override { (void)i; }
  // The run's footsteps: "Run" looping, and off.
  void StartMove() override;
  void StopMove() override;

  // ---- Animation events of attack sites. ----
  void OpenAttackSite(const AnimationEvent& e);
  void CloseAttackSite(const AnimationEvent& e);

  // ---- Bus listeners. ----
  void OnCharacterAttackIncrease(int value);
  void OnCharacterMixHPIncrease(int value);
  void OnCharacterDefenseIncrease(int value);
  void OnChangeWeapon(int id);
  void OnChangePlayerAnimation(std::string animationName);
  void OnRecoverHPEvent(int value);

  // audioClipDic from the player's sound paths, keyed by clip name.
  void LoadSounds();

  // Every physics step of a trigger contact: a weapon hit, then an effect hit.
  void HurtDetection(qf::Collider* collider);

  // What GM.ChangeWeapon asks of the player: the new weapon object (a child of weaponParent, or
  // null when its template is missing) with its record. The weapon and its blade become the
  // player's, the previous weapon object is destroyed, and the trail (from the weapon's child
  // "Start" to its child "End", material PathData::WeaponTrailMaterialPathArr[1]) is added, off.
  void EquipWeapon(qf::GameObject* weaponObject, const WeaponData& data);
  // The attachment point of weapons (the own object without one).
  qf::Transform* WeaponParentTransform();

  // ---- LevelParticipant. ----
  // Name, hit points, attack, defence, weapon, inner energy and the revive counters go into the
  // profile.
  void OnLevelWon(GM& gm, CharacterData& profile) override;
  // Every animation-state behaviour of the player leaves its sub-machine and drops its cut-state
  // subscription; a failure in one does not stop the others.
  void OnLevelCleanup(GM& gm) override;

  // ---- Engine hooks. ----
  // Becomes the weapon wielder, a level participant, the death window's revive counters and the
  // execute-heal skill's player.
  void Awake() override;
  PlayerO();
  ~PlayerO() override;
  // Bus, initialisation, camera, contacts, sounds, and the idle state entered by hand.
  void Start() override;
  // The stick runs onRocking (and turns the camera by the drag area).
  void FixedUpdate() override;
  void OnDestroy() override;
  void Fields(qf::FieldVisitor& v) override;

 private:
  void ShowGain(const std::string& text, const qf::Vec4& color);
  void SetTrail(bool on);
  template <class Visit>
  void VisitListeners(Visit&& visit);
  class Wielder;
  class Revives;
  class ExecuteHeal;
  std::unique_ptr<Wielder> wielder_;
  std::unique_ptr<Revives> revives_;
  std::unique_ptr<ExecuteHeal> executeHeal_;
  ProviderRegistration wielderRegistration_;
  ProviderRegistration revivesRegistration_;
  ProviderRegistration executeHealRegistration_;
  ProviderRegistration participantRegistration_;
  bool subscribed_ = false;
};

}  // namespace game
