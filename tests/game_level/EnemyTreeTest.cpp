// The enemies' trees on a real land: an enemy that has not seen the player stays where it stands;
// one that sees him announces it, closes in and strikes; a hit from behind reveals the attacker;
// the archer shoots and the torch man throws from afar.

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace game::test
