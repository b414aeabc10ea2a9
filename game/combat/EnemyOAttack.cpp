// The melee enemy's attack windows with their sounds, its foot and hand attack sites and its
// footsteps.

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/AttackSite.h"
#include "game/combat/EnemyO.h"
#include "game/combat/Weapon.h"

namespace game {

namespace {

// Which attack site an attack's event parameter switches: 0 the low or kick site, 1 the grab
// site, -1 none.
int AttackSiteIndexOf(const std::string& attack) {
  if (attack == "Boss1BelowAttack1" || attack == "SwordCombo10") return 0;
  if (attack == "Boss1GrabAttack1" || attack == "Boss1GrabAttack2") return 1;
  return -1;
}

}  // namespace

void EnemyO::DamageDetermineSwitch(const AnimationEvent& e) {
  // The base handles the event first, so a missing sound below costs only the sound, not the
  // attack.
  Character::DamageDetermineSwitch(e);
  if (e.intParameter > 0) {
    if (audioClipDic.count(e.stringParameter) == 0) {
      const float length = animator ? animator->GetCurrentAnimatorStateInfo(0).length : 0.0f;
      qf::log::Warning(fmt::format("报错动画长度{}", length));
      return;
    }
    PlaySound(e.stringParameter);
  } else if (weapon) {
    // With an integer of zero or less the window closes, and the weapon's body, if it has one, is
    // set to Discrete collision detection.
    if (qf::Rigidbody* body = weapon->gameObject()->GetComponent<qf::Rigidbody>())
      body->collisionDetectionMode = qf::CollisionDetectionMode::Discrete;
  }
}

void EnemyO::OpenAttackSite(const AnimationEvent& e) {
  AnimationEvent window = e;
  const int index = AttackSiteIndexOf(e.stringParameter);
  if (index >= 0) {
    // The list may be shorter or hold an unset entry: with one entry, grab index 1 opens no site,
    // yet the event still goes on to DamageDetermineSwitch.
    if (index < static_cast<int>(myAttackSites.size()) && myAttackSites[static_cast<size_t>(index)])
      myAttackSites[static_cast<size_t>(index)]->OpenTrigger();
    // Both sites share the sound key "Kick"; it replaces the attack's name only after that name
    // has chosen the site.
    window.stringParameter = "Kick";
  }
  DamageDetermineSwitch(window);
}

void EnemyO::CloseAttackSite(const AnimationEvent& e) {
  const int index = AttackSiteIndexOf(e.stringParameter);
  if (index >= 0 && index < static_cast<int>(myAttackSites.size()) && myAttackSites[static_cast<size_t>(index)])
    myAttackSites[static_cast<size_t>(index)]->CloseTrigger();
  // The event goes on unchanged, since with an integer of 0 its string picks no sound.
  DamageDetermineSwitch(e);
}

void EnemyO::StartMove() {
  // Looked up before the source is touched, so without a "Run" clip the source keeps its clip and
  // loop setting.
  const auto it = audioClipDic.find("Run");
  if (!audioSource || it == audioClipDic.end()) return;
  audioSource->SetClip(it->second);
  audioSource->loop = true;
  audioSource->Play();
}

void EnemyO::StopMove() {
  if (!audioSource) return;
  audioSource->loop = false;
  audioSource->Pause();
}

}  // namespace game
