#pragma once
// Props that strengthen the player for the level once it is loaded: each hears `LoadGameFinish`
// (broadcast by level loading with the level's player, as a PlayerC*) once, stops listening and
// changes the player's numbers for this level only (the profile keeps none of it).

#include "game/items/Prop.h"

namespace game {

class PlayerC;

class LevelStartProp : public Prop {
 public:
  using Prop::Prop;
  void Init() override;
  void OnLoadGameFinish(PlayerC* player);

 protected:
  virtual void Strengthen(PlayerC& player) = 0;
};

// Body armour: 80 armour points that absorb damage before hit points.
class BodyArmor : public LevelStartProp {
 public:
  static constexpr const char* kClassName = "BodyArmor";
  static constexpr float kArmorHP = 80.0f;
  BodyArmor() : LevelStartProp(kClassName) {}

 protected:
  void Strengthen(PlayerC& player) override;
};

// A third of the player's attack and weapon power added to its effective attack (whole points).
class MoXinDan : public LevelStartProp {
 public:
  static constexpr const char* kClassName = "MoXinDan";
  MoXinDan() : LevelStartProp(kClassName) {}

 protected:
  void Strengthen(PlayerC& player) override;
};

// Two more units of speed.
class ShenSuDan : public LevelStartProp {
 public:
  static constexpr const char* kClassName = "ShenSuDan";
  static constexpr float kMoveSpeed = 2.0f;
  ShenSuDan() : LevelStartProp(kClassName) {}

 protected:
  void Strengthen(PlayerC& player) override;
};

// Six more defence for a player whose own defence (the profile's) is at most 18.
class YuXinDan : public LevelStartProp {
 public:
  static constexpr const char* kClassName = "YuXinDan";
  static constexpr int kDefense = 6;
  static constexpr int kMostDefense = 18;
  YuXinDan() : LevelStartProp(kClassName) {}

 protected:
  void Strengthen(PlayerC& player) override;
};

}  // namespace game
