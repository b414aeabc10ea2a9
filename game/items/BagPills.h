#pragma once
// Props whose worth is their bag action (the catalogue's action of their item, run when the item is
// taken from the bag): used before a level they only take part in the level's bookkeeping.

#include "game/items/Prop.h"

namespace game {

class PlayerC;

// Dry rations: listed for the level, nothing more.
class DryCake : public Prop {
 public:
  static constexpr const char* kClassName = "DryCake";
  DryCake() : Prop(kClassName) {}
};

// The breath pill: Init lists the prop and ends it at once; Init(player) first gives the player
// four units of inner energy.
class NingQiWan : public Prop {
 public:
  static constexpr const char* kClassName = "NingQiWan";
  static constexpr int kZhenQi = 4;
  NingQiWan() : Prop(kClassName) {}
  void Init() override;
  void Init(PlayerC& player);
};

}  // namespace game
