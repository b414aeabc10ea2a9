// Taking turns at attacking (AttackTurn, AttackTurns): how many of a team strike one target at a
// time, that the turn goes round, and that the dead, the aborted and other teams do not hold it up.

#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/ai/AttackTurns.h"
#include "tests/game_ai_tasks/TaskFixture.h"

namespace game::test {
namespace {

class AttackTurnTest : public TaskFixture {
 protected:
  AttackTurnTest() { target = Fighter("Hero", "Player", qf::Vec3(0.0f)); }

  // An enemy of the team whose tree attacks (records its name, then swings for `swing` seconds)
  // whenever it holds a turn.
  EnemyO* Attacker(const std::string& name, int team, const qf::Vec3& at, int turns = 1, float rest = 0.5f,
                   float swing = 0.5f) {
    EnemyO* enemy = Enemy(name, at);
    enemy->teamID = team;
    qf::BehaviorTree* tree = Tree(R"({"restartWhenComplete": true, "root": {"task": "AttackTurn", "fields": {
        "targetEntity": {"var": "TargetEntity"}, "myEnemyC": {"var": "MyCharacter"}, "turns": )" +
                                      std::to_string(turns) + R"(, "rest": )" + std::to_string(rest) +
                                      R"(}, "children": [{"task": "Sequence", "children": [
        {"task": "Record", "fields": {"label": ")" +
                                      name + R"("}},
        {"task": "Wait", "fields": {"waitTime": )" +
                                      std::to_string(swing) + R"(}}]}]}})",
                                  enemy->gameObject());
    tree->SetVariableValue("TargetEntity", qf::Ref<qf::GameObject>(target->gameObject()));
    tree->SetVariableValue("MyCharacter", qf::Ref<EnemyC>(enemy));
    trees.push_back(tree);
    return enemy;
  }
  AttackTurns& turns() { return engine.Service<AttackTurns>(); }
  int Holders(int team) { return turns().Holders(team, *target->gameObject()); }
  // How many attacks each enemy started.
  std::map<std::string, int> Attacks() const {
    std::map<std::string, int> out;
    for (const std::string& label : trace) ++out[label];
    return out;
  }

  TestFighter* target = nullptr;
  std::vector<qf::BehaviorTree*> trees;
};

struct TurnsCase {
  const char* name;
  int turns;
  int attackers;
};

class HowManyAtATimeTest : public AttackTurnTest, public ::testing::WithParamInterface<TurnsCase> {};

TEST_P(HowManyAtATimeTest, NoMoreOfATeamAttackATargetAtOnceThanItHasTurns) {
  const TurnsCase c = GetParam();
  for (int i = 0; i < c.attackers; ++i)
    Attacker("Bandit" + std::to_string(i), 1, qf::Vec3(2.0f * static_cast<float>(i), 0.0f, 3.0f), c.turns);
  int most = 0;
  for (int frame = 0; frame < 240; ++frame) {
    Frames(1);
    most = std::max(most, Holders(1));
    ASSERT_LE(Holders(1), c.turns) << "frame " << frame;
  }
  EXPECT_EQ(most, std::min(c.turns, c.attackers)) << "the turns are used";
  std::map<std::string, int> attacks = Attacks();
  EXPECT_EQ(static_cast<int>(attacks.size()), c.attackers) << "every enemy had its turn within 4 s";
}

INSTANTIATE_TEST_SUITE_P(Turns, HowManyAtATimeTest,
                         ::testing::Values(TurnsCase{"OneOfThree", 1, 3}, TurnsCase{"TwoOfThree", 2, 3},
                                           TurnsCase{"OneAlone", 1, 1}, TurnsCase{"ThreeOfTwo", 3, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AttackTurnTest, TheTurnGoesRoundAndTheEnemyThatStruckWaitsItsRest) {
  Attacker("A", 1, qf::Vec3(-2.0f, 0.0f, 3.0f));
  Attacker("B", 1, qf::Vec3(2.0f, 0.0f, 3.0f));
  Seconds(3.0f);
  // A swing lasts 0.5 s and the one that gave the turn back rests 0.5 s: they alternate.
  ASSERT_GE(trace.size(), 4u);
  for (std::size_t i = 1; i < trace.size(); ++i) EXPECT_NE(trace[i], trace[i - 1]) << "attack " << i;
}

TEST_F(AttackTurnTest, ALoneEnemyPausesForItsRestBetweenAttacks) {
  struct Case {
    float rest;
    int attacksInThreeSeconds;  // a swing of 0.5 s, then the rest, then the next swing
  };
  for (const Case c : {Case{0.0f, 6}, Case{0.5f, 3}, Case{1.0f, 2}}) {
    SCOPED_TRACE(c.rest);
    trace.clear();
    EnemyO* enemy = Attacker("Alone", 1, qf::Vec3(0.0f, 0.0f, 3.0f), 1, c.rest);
    Seconds(2.95f);
    EXPECT_EQ(static_cast<int>(trace.size()), c.attacksInThreeSeconds);
    scene().DestroyImmediate(enemy->gameObject());
    trees.clear();
  }
}

TEST_F(AttackTurnTest, TeamsTakeTurnsEachOnTheirOwn) {
  Attacker("Red1", 1, qf::Vec3(-2.0f, 0.0f, 3.0f));
  Attacker("Red2", 1, qf::Vec3(2.0f, 0.0f, 3.0f));
  Attacker("Blue1", 2, qf::Vec3(-2.0f, 0.0f, -3.0f));
  Frames(1);
  EXPECT_EQ(Holders(1), 1);
  EXPECT_EQ(Holders(2), 1) << "the other team's attacker is not held up";
}

TEST_F(AttackTurnTest, ADeadHolderOrAStoppedTreeLeavesTheTurnToTheOthers) {
  struct Case {
    const char* name;
    bool kill;  // else its tree is stopped mid-swing
  };
  for (const Case c : {Case{"dies", true}, Case{"stopped", false}}) {
    SCOPED_TRACE(c.name);
    trace.clear();
    trees.clear();
    EnemyO* first = Attacker("First", 1, qf::Vec3(-2.0f, 0.0f, 3.0f), 1, 0.5f, 10.0f);
    Frames(1);
    EnemyO* second = Attacker("Second", 1, qf::Vec3(2.0f, 0.0f, 3.0f), 1, 0.5f, 10.0f);
    Frames(5);
    ASSERT_EQ(trace, (std::vector<std::string>{"First"}));
    if (c.kill) {
      first->isDie = true;  // its tree swings on, but a dead enemy holds no turn
    } else {
      trees.front()->SetEnabled(false);
    }
    Frames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"First", "Second"}));
    scene().DestroyImmediate(first->gameObject());
    scene().DestroyImmediate(second->gameObject());
  }
}

TEST_F(AttackTurnTest, TheTurnsAtATargetThatIsGoneAreDroppedWhenTurnsAtAnotherBegin) {
  Attacker("Bandit", 1, qf::Vec3(0.0f, 0.0f, 3.0f));
  Frames(1);
  ASSERT_EQ(turns().TargetsKept(), 1u);
  scene().DestroyImmediate(target->gameObject());
  target = Fighter("NextHero", "Player", qf::Vec3(5.0f, 0.0f, 0.0f));
  trees.front()->SetVariableValue("TargetEntity", qf::Ref<qf::GameObject>(target->gameObject()));
  Seconds(0.7f);  // the swing at the first target ends, the next begins at the new one
  EXPECT_EQ(turns().TargetsKept(), 1u) << "only the turns at the new target are kept";
  EXPECT_EQ(Holders(1), 1);
}

}  // namespace
}  // namespace game::test
