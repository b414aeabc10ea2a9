#pragma once
// Effect codes of an attack (Character::damageEffect), set by the attack clip's window-opening
// event and written to the victim's animation integer "HurtType". Codes not listed here select a
// hit reaction only.

namespace game {

struct DamageEffect {
  // Only the hit reaction; on an execution, the first execution variant.
  static constexpr int plain = 1;
  // The victim is pushed 3 units/s along the attacker's backward direction; on an execution, the
  // kick variant.
  static constexpr int push = 2;
  // The victim is grabbed: kinematic, no gravity, held by the attacker.
  static constexpr int grab = 5;
  // The grabbed victim is released and thrown 1 unit along the attacker's forward direction.
  static constexpr int release = 6;

  static constexpr float pushSpeed = 3.0f;
};

}  // namespace game
