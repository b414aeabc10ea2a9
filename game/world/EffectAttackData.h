#pragma once
// One effect attack (sword energy, torch, kerosene pot, flame rings, arrow): an entry of the list
// "Json/EffectAttackDataConfig", indexed like the effect templates.

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace game {

struct EffectAttackData {
  int id = 0;
  std::string name;
  int damage = 0;
  float basicPow = 0.0f;          // balance added to the victim before the coefficient
  float powCoefficient = 0.0f;    // multiplies basicPow
  float hurtRefreshTime = 0.0f;   // seconds until the effect may hit the same victim again
  float speed = 0.0f;             // flight or expansion speed
  float destroyTime = 0.0f;       // lifetime in seconds
  bool isDisregardBlock = false;  // goes through blocks

  bool operator==(const EffectAttackData&) const = default;
};

void to_json(nlohmann::json& j, const EffectAttackData& effect);
void from_json(const nlohmann::json& j, EffectAttackData& effect);

}  // namespace game
