// The enemies' trees on a real land: an enemy that has not seen the player stays where it stands;
// one that sees him announces it, closes in and strikes; a hit from behind reveals the attacker;
// the archer shoots and the torch man throws from afar.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/bt/BehaviorTree.h"
#include "game/combat/Arrow.h"
#include "game/combat/TorchEffectAttack.h"
#include "game/core/EventCenter.h"
#include "game/level/LoadGame.h"
#include "game/world/MapCellColor.h"
#include "tests/game_level/LevelFixture.h"

namespace game::test {
namespace {

constexpr int kLand = 5;

// The centre of a cell of the land whose eight neighbours are open too: room to fight in.
qf::Vec3 OpenSpot(int land) {
  const std::vector<MapGridData> grid = GM::LandGrid(land);
  const auto open = [&](int c, int r) {
    return c >= 0 && r >= 0 && c < 20 && r < 20 && !IsWallCell(grid[static_cast<std::size_t>(r * 20 + c)]);
  };
  for (int r = 1; r < 19; ++r)
    for (int c = 1; c < 19; ++c) {
      bool room = true;
      for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) room = room && open(c + dc, r + dr);
      if (room) return qf::Vec3(static_cast<float>(c) * 15.0f, 0.0f, -static_cast<float>(r) * 15.0f);
    }
  return qf::Vec3(0.0f);
}

LevelCharacterIData Record(const std::string& name, CharacterCamp camp, CharacterKind kind, const qf::Vec3& at) {
  LevelCharacterIData r;
  r.name = name;
  r.characterCamp = camp;
  r.characterKind = kind;
  r.position = at + qf::Vec3(0, 1, 0);
  return r;
}

float Ground(const qf::Vec3& a, const qf::Vec3& b) {
  return glm::length(qf::Vec2(a.x - b.x, a.z - b.z));
}

class EnemyTreeTest : public LevelFixture {
 protected:
  EnemyTreeTest() : spot(OpenSpot(kLand)) {
    BeginGameOnLand(kLand);
    EventCenter::AddListener(EventName::discoveredPlayer, onDiscovered);
  }
  ~EnemyTreeTest() override { EventCenter::RemoveListener(EventName::discoveredPlayer, onDiscovered); }

  // The player at the spot and one enemy in front of him, facing him, `distance` away.
  EnemyC* Facing(const std::string& name, float distance, float turn = 180.0f) {
    LoadGame(gm(), {Record("Player", CharacterCamp::myself, CharacterKind::normal, spot),
                    Record(name, CharacterCamp::enemy, CharacterKind::captain, spot + qf::Vec3(0, 0, distance))});
    EnemyC* enemy = gm().enemyCharacterList.front()->GetComponent<EnemyC>();
    enemy->transform().SetEulerAngles(qf::Vec3(0.0f, turn, 0.0f));
    player()->HP = player()->mixHP = 10000;
    StepFrames(2);
    return enemy;
  }
  template <class T>
  int Count() {
    return static_cast<int>(scene().FindObjectsOfType<T>().size());
  }

  qf::Vec3 spot;
  std::vector<Character*> discovered;
  CallBack<Character*> onDiscovered{[this](Character* c) { discovered.push_back(c); }};
};

TEST_F(EnemyTreeTest, AnEnemyThatSeesThePlayerAnnouncesItClosesInAndStrikes) {
  EnemyC* enemy = Facing("Enemy_1", 9.0f);
  const float start = Ground(enemy->transform().position(), player()->transform().position());
  bool struck = false;
  float nearest = start;
  for (int i = 0; i < 60 * 15 && !struck; ++i) {
    StepFrames(1);
    struck = player()->HP < player()->mixHP;
    nearest = std::min(nearest, Ground(enemy->transform().position(), player()->transform().position()));
  }
  EXPECT_EQ(discovered, (std::vector<Character*>{enemy}));
  EXPECT_LT(nearest, 3.0f) << "it closed in";
  EXPECT_TRUE(struck) << "and struck within 15 s";
}

TEST_F(EnemyTreeTest, AnEnemyLookingAwayStaysWhereItIsUntilAHitRevealsThePlayer) {
  EnemyC* enemy = Facing("Enemy_1", 6.0f, 0.0f);  // its back to the player
  const qf::Vec3 start = enemy->transform().position();
  StepFrames(180);
  EXPECT_TRUE(discovered.empty());
  EXPECT_LT(Ground(enemy->transform().position(), start), 0.3f);
  EXPECT_FALSE(*enemy->GetComponent<qf::BehaviorTree>()->GetVariableValue<bool>("Detected"));
  enemy->GetComponent<qf::BehaviorTree>()->SendEvent("Hurt");
  enemy->GetComponent<qf::BehaviorTree>()->SetVariableValue("isListenEvent", true);
  StepFrames(5);
  EXPECT_TRUE(*enemy->GetComponent<qf::BehaviorTree>()->GetVariableValue<bool>("Detected"))
      << "a hit reveals who struck";
}

TEST_F(EnemyTreeTest, TheArcherShootsAndTheTorchManThrowsFromAfar) {
  struct Case {
    const char* name;
    std::function<int()> released;
  };
  const Case cases[] = {{"Enemy_4", [this] { return Count<Arrow>(); }},
                        {"Enemy_6", [this] { return Count<TorchEffectAttack>(); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Facing(c.name, 10.0f);
    int most = 0;
    for (int i = 0; i < 60 * 12 && most == 0; ++i) {
      StepFrames(1);
      most = std::max(most, c.released());
    }
    EXPECT_GT(most, 0) << "something left the hand within 12 s";
    BeginGameOnLand(kLand);
    discovered.clear();
  }
}

bool Attacking(const EnemyC& enemy) {
  return enemy.characterState == CharacterState::attack || enemy.characterState == CharacterState::specialAttack;
}

// Enemies round a player who stands and takes it: `count` of them, each `distance` away, facing
// him, of one team or each of its own.
class FightAroundThePlayerTest : public EnemyTreeTest {
 protected:
  std::vector<EnemyC*> Around(int count, float distance, bool oneTeam, int wins, std::uint32_t seed) {
    BeginGameOnLand(kLand, wins);
    qf::Random::InitState(seed);
    std::vector<LevelCharacterIData> records = {Record("Player", CharacterCamp::myself, CharacterKind::normal, spot)};
    for (int i = 0; i < count; ++i) {
      const float a = glm::radians(360.0f * static_cast<float>(i) / static_cast<float>(count));
      LevelCharacterIData r = Record("Enemy_1", CharacterCamp::enemy, CharacterKind::normal,
                                     spot + distance * qf::Vec3(std::sin(a), 0.0f, std::cos(a)));
      r.teamID = oneTeam ? 1 : i + 1;
      records.push_back(r);
    }
    LoadGame(gm(), records);
    std::vector<EnemyC*> enemies;
    for (const auto& e : gm().enemyCharacterList) {
      EnemyC* enemy = e->GetComponent<EnemyC>();
      const qf::Vec3 d = spot - enemy->transform().position();
      enemy->transform().SetEulerAngles(qf::Vec3(0.0f, glm::degrees(std::atan2(d.x, d.z)), 0.0f));
      enemies.push_back(enemy);
    }
    player()->HP = player()->mixHP = 1.0e7f;
    return enemies;
  }
  // Attacks each enemy began within the seconds (an attack state entered).
  std::vector<int> AttacksWithin(const std::vector<EnemyC*>& enemies, float seconds, int* mostAtOnce = nullptr) {
    std::vector<int> attacks(enemies.size(), 0);
    std::vector<bool> was(enemies.size(), false);
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
      StepFrames(1);
      int now = 0;
      for (std::size_t i = 0; i < enemies.size(); ++i) {
        const bool attacking = Attacking(*enemies[i]);
        if (attacking && !was[i]) ++attacks[i];
        was[i] = attacking;
        now += attacking;
      }
      if (mostAtOnce) *mostAtOnce = std::max(*mostAtOnce, now);
    }
    return attacks;
  }
};

TEST_F(FightAroundThePlayerTest, ThreeOfATeamTakeTurnsAndEachStrikes) {
  const std::vector<EnemyC*> enemies = Around(3, 2.2f, true, 0, 5);
  int mostAtOnce = 0;
  const std::vector<int> attacks = AttacksWithin(enemies, 40.0f, &mostAtOnce);
  EXPECT_EQ(mostAtOnce, 1) << "never two blows of the team at once";
  for (std::size_t i = 0; i < attacks.size(); ++i) EXPECT_GE(attacks[i], 2) << "enemy " << i << " had its turns";
}

TEST_F(FightAroundThePlayerTest, EnemiesOfDifferentTeamsDoNotWaitForEachOther) {
  const std::vector<EnemyC*> enemies = Around(3, 2.2f, false, 0, 5);
  int mostAtOnce = 0;
  AttacksWithin(enemies, 40.0f, &mostAtOnce);
  EXPECT_GE(mostAtOnce, 2);
}

TEST_F(FightAroundThePlayerTest, TheHarderRowOfTheWeightsMakesMoreAttacksPerMinute) {
  // Three enemies of three teams round a player who only stands, three seeds each: the weights
  // of 13 wins and more draw an attack three times in four near the player, those of the first
  // levels one time in two.
  const auto perMinute = [&](int wins) {
    int total = 0;
    for (std::uint32_t seed : {11u, 12u, 13u}) {
      const std::vector<EnemyC*> enemies = Around(3, 2.2f, false, wins, seed);
      for (int a : AttacksWithin(enemies, 60.0f)) total += a;
    }
    return static_cast<float>(total) / 9.0f;  // per enemy and minute
  };
  const float easy = perMinute(0);
  const float hard = perMinute(13);
  RecordProperty("easyAttacksPerMinute", std::to_string(easy));
  RecordProperty("hardAttacksPerMinute", std::to_string(hard));
  EXPECT_GT(easy, 5.0f);
  EXPECT_GT(hard, easy * 1.15f) << "easy " << easy << ", hard " << hard << " attacks per enemy and minute";
}

}  // namespace
}  // namespace game::test
