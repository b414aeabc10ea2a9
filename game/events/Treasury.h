#pragma once
// The treasury building of the raid (the template "Prefab/Treasury": the door is child 0, the
// eight treasure boxes children 1 to 8). When it starts it reads the boxes' award table
// ("Json/TreasuryTreasureBoxAwardData") and gives the one table to all eight boxes; the death of
// its guard captain (`enemyCharacter`) destroys the door, whether or not the raid's passer-by was
// ever met. The building belongs to the map and goes with it at the end of the level.
//
// A TreasureBox pays one award drawn from its table the first time the player's weapon enters it
// during an attack (the wielder in state `attack`), then destroys itself; walking into it, or a
// weapon that is not swinging, pays nothing.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/world/AwardData.h"

namespace game {

class Character;

class TreasureBox : public qf::Component {
 public:
  static constexpr const char* kPlayerWeaponsTag = "PlayerWeapons";

  std::shared_ptr<const AwardData> awardData;  // the table it pays from

  void SetAwardData(std::shared_ptr<const AwardData> data) { awardData = std::move(data); }
  bool paid() const { return paid_; }

  void OnTriggerEnter(qf::Collider* other) override;

 private:
  bool paid_ = false;
};

class Treasury : public qf::Component {
 public:
  static constexpr int kBoxCount = 8;

  qf::Ref<qf::GameObject> doorObj;    // child 0
  qf::Ref<Character> enemyCharacter;  // the guard whose death opens the door

  void SetEnemy(Character* character);

  void Start() override;
  void OnDestroy() override;

 private:
  void OnKilled(Character* character);
  void StopListening();

  bool listening_ = false;
};

}  // namespace game
