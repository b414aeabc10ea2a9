#pragma once
// Props with a timer, made during a level by the actions of their catalogue items (an item drawn
// for a kill, or taken from the bag): the registry's classes "Dagger" (虎威符, "攻击力翻倍": the
// player's attack doubled for 30 s, a red timing bar) and "Liquor" (醉仙酿, "技能无消耗": the
// initiative skill costs no inner energy for 15 s, a blue timing bar).
//
// Init() starts the prop on the level's player (GM.playerO); a prop used where there is no player
// (the hub) is refused with a log line and never takes effect. Using a second prop of the same
// class while one runs makes the running one last its full time again from that moment: the bonus
// is not applied twice, and the second prop is dropped.
//
// The timer is a routine on the player, so it ends with the player. Every 0.5 s the time left
// shrinks the bar's fill from the right (anchor max x = time left / total time). When the time is
// up the bonus is taken back and the prop ends; ending it (its time, or the level's clean-up)
// removes its bar from the battle HUD.

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/items/Prop.h"

namespace game {

class FightPanel;
class PlayerC;

class TimedProp : public Prop {
 public:
  static constexpr float kTickSeconds = 0.5f;

  float durationtTime = 0.0f;   // seconds left
  float durationtTime0 = 0.0f;  // total seconds
  int index = -1;               // slot of the timing bar in the HUD; -1 without a HUD

  TimedProp(std::string className, float seconds) : Prop(std::move(className)), seconds_(seconds) {}

  // Starts the prop on the level's player.
  void Init() override;
  // Starts the prop on the player, or restarts a running prop of the same class instead.
  void Init(PlayerC& player);
  // Restarts a running prop's timer at its full time.
  static void ReInit(TimedProp& running);
  void OnEnd() override;

 protected:
  // When the timer starts: the prop's effect.
  virtual void Begin(PlayerC& player, FightPanel* panel) = 0;
  // When the time is up, before the prop ends: the effect taken back.
  virtual void Expire(PlayerC& /*player*/) {}
  // When the prop ends, however it ends.
  virtual void Finish() {}
  virtual qf::Vec4 BarColor() const = 0;

 private:
  qf::Routine Run(std::shared_ptr<TimedProp> self);
  void ShowTimeLeft();
  void RemoveBar();

  float seconds_;
  qf::Ref<PlayerC> player_;
  qf::Ref<FightPanel> panel_;
  qf::RoutineHandle timer_;
};

// The player's attack doubled: its effective attack at the moment of use is added, and the same
// amount taken back when the time is up.
class Dagger : public TimedProp {
 public:
  static constexpr const char* kClassName = "Dagger";
  static constexpr float kSeconds = 30.0f;
  static inline const qf::Vec4 kBarColor{0.722f, 0.196f, 0.165f, 1.0f};  // cinnabar

  int changeAttack = 0;  // the attack added

  Dagger() : TimedProp(kClassName, kSeconds) {}

 protected:
  void Begin(PlayerC& player, FightPanel* panel) override;
  void Expire(PlayerC& player) override;
  qf::Vec4 BarColor() const override { return kBarColor; }
};

// The initiative skill on the HUD's button costs nothing; its cost comes back when the prop ends.
// Without an initiative skill the bar shows and nothing else changes.
class Liquor : public TimedProp {
 public:
  static constexpr const char* kClassName = "Liquor";
  static constexpr float kSeconds = 15.0f;
  static inline const qf::Vec4 kBarColor{0.180f, 0.290f, 0.478f, 1.0f};  // indigo

  int consumption = 0;  // the skill's cost before the prop set it to 0

  Liquor() : TimedProp(kClassName, kSeconds) {}

 protected:
  void Begin(PlayerC& player, FightPanel* panel) override;
  void Finish() override;
  qf::Vec4 BarColor() const override { return kBarColor; }

 private:
  void SetSkillCost(FightPanel& panel, int cost);
  qf::Ref<FightPanel> skillPanel_;  // the HUD whose skill is free, while it is
};

}  // namespace game
