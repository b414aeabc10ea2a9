#pragma once
// Props that count the enemies killed in the level. The game manager counts a kill before any
// prop hears it (its listener of `killed` exists from the start of the game), so when a prop's
// handler runs, GM.playerKillCount and GM.killedEnemyList already include the kill. A death of
// someone who is not an enemy (an ally, a bystander) never counts.

#include "game/items/Prop.h"

namespace game {

class Character;

// Acts on the 7th, 14th, 21st ... enemy killed in the level.
class EverySeventhKillProp : public Prop {
 public:
  static constexpr int kKillsPerEffect = 7;
  using Prop::Prop;
  void Init() override;
  void OnKilled(Character* character);

 protected:
  virtual void OnSeventhKill() = 0;
};

// "白虎丹发动，增加1攻击力": one attack point, kept for good.
class BaiHuDan : public EverySeventhKillProp {
 public:
  static constexpr const char* kClassName = "BaiHuDan";
  BaiHuDan() : EverySeventhKillProp(kClassName) {}

 protected:
  void OnSeventhKill() override;
};

// "青龙丹发动，恢复30生命": 30 hit points.
class QingLongDan : public EverySeventhKillProp {
 public:
  static constexpr const char* kClassName = "QingLongDan";
  QingLongDan() : EverySeventhKillProp(kClassName) {}

 protected:
  void OnSeventhKill() override;
};

// "玄武丹发动，增加1防御力": one defence point, kept for good.
class XuanWuDan : public EverySeventhKillProp {
 public:
  static constexpr const char* kClassName = "XuanWuDan";
  XuanWuDan() : EverySeventhKillProp(kClassName) {}

 protected:
  void OnSeventhKill() override;
};

// The bounty scroll: 100 merit "因悬赏卷轴".
class RewardOrder : public EverySeventhKillProp {
 public:
  static constexpr const char* kClassName = "RewardOrder";
  static constexpr int kMerit = 100;
  RewardOrder() : EverySeventhKillProp(kClassName) {}

 protected:
  void OnSeventhKill() override;
};

// Once, at the first enemy killed while the kill count is at least 10: 100 hit points
// ("朱雀丹发动，恢复100生命").
class ZhuQueDan : public Prop {
 public:
  static constexpr const char* kClassName = "ZhuQueDan";
  static constexpr int kKills = 10;
  static constexpr int kHitPoints = 100;
  ZhuQueDan() : Prop(kClassName) {}
  void Init() override;
  void OnKilled(Character* character);
};

// Once, at the first kill after which more than 20 enemies of the level are dead: 1500 merit
// "因完成神秘委托". The killed list holds enemies only, so no camp test is needed.
class SecretCommission : public Prop {
 public:
  static constexpr const char* kClassName = "SecretCommission";
  static constexpr size_t kKills = 20;
  static constexpr int kMerit = 1500;
  SecretCommission() : Prop(kClassName) {}
  void Init() override;
  void OnKilled(Character* character);
};

}  // namespace game
