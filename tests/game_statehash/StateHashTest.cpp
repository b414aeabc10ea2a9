// The state hash: which change of the game shows in which part, what does not count, and that
// asking for it changes nothing.

#include "game/statehash/StateHash.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/combat/EnemyC.h"
#include "game/combat/PlayerO.h"
#include "game/core/EventCenter.h"
#include "tests/game_core/GMFixture.h"

namespace game::test {
namespace {

// Compares in both directions. The first loop collects parts of a that are missing from b or have
// another hash, the second adds parts found only in b. A destroyed character therefore shows as
// well as a new one.
std::set<std::string> DifferentParts(const StateHash& a, const StateHash& b) {
  std::set<std::string> names;
  for (const StatePart& p : a.parts) {
    bool same = false;
    for (const StatePart& q : b.parts) same = same || (q.name == p.name && q.hash == p.hash);
    if (!same) names.insert(p.name);
  }
  for (const StatePart& q : b.parts) {
    bool present = false;
    for (const StatePart& p : a.parts) present = present || p.name == q.name;
    if (!present) names.insert(q.name);
  }
  return names;
}

// Builds a small game by hand: a player known to the game manager and one enemy below enemyRoot,
// which is also set as the character parent. The part names in the tests, such as "character
// Enemy/E1", follow from this hierarchy.
class StateHashTest : public GMFixture {
 protected:
  StateHashTest() {
    gm().Init();
    qf::GameObject* playerObject = scene().CreateObject("Player");
    player = playerObject->AddComponent<PlayerO>();
    gm().playerO = player;
    enemy = scene().CreateObject("E1", &enemyRoot->transform())->AddComponent<EnemyC>();
    enemy->transform().SetPosition(qf::Vec3(1.0f, 0.0f, 2.0f));
    enemy->mixBalance = 10.0f;
    gm().characterParent = enemyRoot;
  }
  // Pairs with the Init in the constructor, so that each test ends the game it began.
  ~StateHashTest() override { gm().ResetInit(); }

  StateHash Hash() { return ComputeStateHash(engine); }

  PlayerO* player = nullptr;
  EnemyC* enemy = nullptr;
};

// The cases run in order on one scene and build on each other. "A weapon's power" needs the record
// 10 added just before it, and the enemy must not be touched once "enemy destroyed" has run, so
// new enemy cases belong above that one.
TEST_F(StateHashTest, EachChangeShowsInItsOwnPartAndInTheWhole) {
  struct Case {
    const char* what;
    std::function<void()> change;
    std::set<std::string> parts;  // empty: the change does not count
  };
  const std::string kEnemy = "character Enemy/E1";
  const std::string kPlayer = "character Player";
  // Positions count in whole millimetres. Moving x from 1.0 to 1.002 turns 1000 into 1002 and
  // shows; moving on to 1.0023 gives 1002.3, which rounds to 1002 again, so that case expects no
  // part to change.
  const std::vector<Case> cases = {
      {"player hit points", [this] { player->HP -= 1.0f; }, {kPlayer}},
      {"enemy moves 2 mm", [this] { enemy->transform().SetPosition(qf::Vec3(1.002f, 0.0f, 2.0f)); }, {kEnemy}},
      {"enemy moves 0.3 mm more", [this] { enemy->transform().SetPosition(qf::Vec3(1.0023f, 0.0f, 2.0f)); }, {}},
      {"enemy balance", [this] { enemy->SetBalance(3.0f); }, {kEnemy}},
      {"enemy state", [this] { enemy->characterState = CharacterState::attack; }, {kEnemy}},
      {"enemy camp", [this] { enemy->characterCamp = CharacterCamp::friend_; }, {kEnemy}},
      {"enemy team", [this] { enemy->teamID = 4; }, {kEnemy}},
      {"enemy kind", [this] { enemy->characterKind = CharacterKind::elite; }, {kEnemy}},
      {"enemy dies", [this] { enemy->SetIsDead(true); }, {kEnemy}},
      {"enemy destroyed", [this] { scene().Destroy(enemy->gameObject()); }, {kEnemy}},
      {"a second enemy",
       [this] { scene().CreateObject("E2", &enemyRoot->transform())->AddComponent<EnemyC>(); },
       {"character Enemy/E2"}},
      {"coins", [this] { gm().characterDataCache->bag[1] += 1; }, {"profile"}},
      {"an owned prop", [this] { gm().characterDataCache->ownedPropDic[31] = 1; }, {"profile"}},
      {"a skill", [this] { gm().characterDataCache->unlockSkillIDic[2] = true; }, {"profile"}},
      {"a land", [this] { (*gm().characterDataCache->mapUniformityDic)[7] = 10; }, {"profile"}},
      {"profile hit points", [this] { gm().characterDataCache->HP = 89.5f; }, {"profile"}},
      {"a weapon record",
       [this] {
         gm().weaponDataCacheDic[10] = std::make_shared<WeaponData>(WeaponData{10, 25, 0, 0, 0, 0});
       },
       {"weapons"}},
      {"a weapon's power", [this] { gm().weaponDataCacheDic[10]->power += 5; }, {"weapons"}},
      {"wins", [this] { gm().winCount += 1; }, {"level"}},
      {"kills", [this] { gm().playerKillCount += 1; }, {"level"}},
      {"merit", [this] { gm().contribution += 10; }, {"level"}},
      {"level type", [this] { gm().levelType = LevelType::occupy; }, {"level"}},
      {"land",
       [this] {
         gm().mapData = MapData{3, "land", 1, "x"};
       },
       {"level"}},
      {"a random draw", [] { qf::Random::value(); }, {"random"}},
      {"game time", [this] { engine.time().time += 0.5; }, {"clock"}},
      {"nothing", [] {}, {}},
  };
  for (const Case& c : cases) {
    // The hash is taken anew for each case, so changes left over from earlier cases are in both
    // hashes and cancel out.
    const StateHash before = Hash();
    c.change();
    const StateHash after = Hash();
    EXPECT_EQ(DifferentParts(before, after), c.parts) << c.what;
    // The whole hash must differ exactly when some part is expected to differ; a change that does
    // not count must leave it equal too.
    EXPECT_EQ(before.value != after.value, !c.parts.empty()) << c.what;
  }
}

TEST_F(StateHashTest, BusListenersCountPerEvent) {
  const StateHash before = Hash();
  const CallBack<> listener([] {});
  EventCenter::AddListener(EventName::jump, listener);
  const StateHash after = Hash();
  EventCenter::RemoveListener(EventName::jump, listener);
  EXPECT_EQ(DifferentParts(before, after), std::set<std::string>{"bus"});
  // Fetches the counts of the "bus" part. If the part were missing, this would give a null JSON
  // value, and calling value() on that throws, so the test could not pass by accident.
  const auto part = [](const StateHash& h) {
    for (const StatePart& p : h.parts)
      if (p.name == "bus") return p.value;
    return nlohmann::json();
  };
  // The default 0 covers an event that has no entry yet because nobody listens to it.
  EXPECT_EQ(part(after).value("jump", 0), part(before).value("jump", 0) + 1);
  EXPECT_EQ(Hash().value, before.value) << "gone again";
}

// The order is depth first: Team was created before the second E1, so its Captain comes between
// the two. Team itself carries no EnemyC and appears only as part of a path. The second object
// with the same path gets " #2", which keeps the part names distinct.
TEST_F(StateHashTest, ThePlayerComesFirstThenTheCharactersInHierarchyOrder) {
  qf::GameObject* team = scene().CreateObject("Team", &enemyRoot->transform());
  scene().CreateObject("Captain", &team->transform())->AddComponent<EnemyC>();
  scene().CreateObject("E1", &enemyRoot->transform())->AddComponent<EnemyC>();  // a second of that name
  std::vector<std::string> characters;
  for (const StatePart& p : Hash().parts)
    if (p.name.rfind("character ", 0) == 0) characters.push_back(p.name);
  EXPECT_EQ(characters, (std::vector<std::string>{"character Player", "character Enemy/E1",
                                                  "character Enemy/Team/Captain", "character Enemy/E1 #2"}));
}

TEST_F(StateHashTest, AskingForTheHashChangesNothing) {
  const StateHash first = Hash();
  const float draw = qf::Random::value();
  // Seeding again with 12345 and drawing after two more hashes must repeat the first draw. This
  // works only if the generator stood at the start of that seed when the first draw was made, so
  // the starting seed and this number have to agree.
  qf::Random::InitState(12345);
  const StateHash again = Hash();
  const StateHash third = Hash();
  EXPECT_EQ(again.value, third.value);
  EXPECT_EQ(qf::Random::value(), draw) << "no random number was drawn";
  EXPECT_EQ(first.parts.size(), again.parts.size());
}

TEST(StateHashWithoutAGameTest, AScenewithoutAGameManagerHasNoneAfterwards) {
  // Declared before the engine, so it is destroyed after it and the folder is there for the
  // engine's whole life.
  qf::test::TempFolder data;
  qf::Engine engine;
  const StateHash hash = ComputeStateHash(engine);
  EXPECT_EQ(GM::Existing(), nullptr);
  ASSERT_FALSE(hash.parts.empty());
  // The parts keep their places without a game: the profile is still the third one, with a null
  // value instead of being left out.
  EXPECT_EQ(hash.parts[2].name, "profile");
  EXPECT_TRUE(hash.parts[2].value.is_null());
}

// Fixed vectors pin the algorithm itself. The other format tests compute their expected values
// with the same function and would not notice if it changed.
TEST(StateHashFormatTest, FnvOneAOf64BitsMatchesItsPublishedVectors) {
  EXPECT_EQ(HashHex(Fnv1a64("")), "cbf29ce484222325");
  EXPECT_EQ(HashHex(Fnv1a64("a")), "af63dc4c8601ec8c");
  EXPECT_EQ(HashHex(Fnv1a64("foobar")), "85944171f73967e8");
}

// Fractions are multiplied by 1000 and rounded: -2.0625 gives -2062.5 and so -2063. The conversion
// goes down into arrays and objects but leaves text such as "1.5" alone. NaN and 1e300 have no
// usable whole number of thousandths and become text.
TEST(StateHashFormatTest, NumbersThatAreNotWholeBecomeThousandths) {
  struct Case {
    nlohmann::json in;
    nlohmann::json out;
  };
  const Case cases[] = {
      {1.5, 1500},
      {-2.0625, -2063},  // half away from zero
      {0.0004, 0},
      {0.0006, 1},
      {7, 7},  // whole numbers stay
      {true, true},
      {"1.5", "1.5"},
      {nlohmann::json::array({0.25, {{"x", 0.125}}}), nlohmann::json::array({250, {{"x", 125}}})},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
      {1e300, std::to_string(1e300)},
  };
  for (const Case& c : cases) EXPECT_EQ(CanonicalNumbers(c.in), c.out) << c.in.dump();
}

TEST(StateHashFormatTest, TheWholeHashFollowsThePartsInOrder) {
  const StateHash ab = HashParts({{"a", 1, 0}, {"b", 2.5, 0}});
  const StateHash ba = HashParts({{"b", 2.5, 0}, {"a", 1, 0}});
  EXPECT_NE(ab.value, ba.value);
  EXPECT_EQ(ab.parts[1].hash, Fnv1a64("2500"));
  EXPECT_EQ(ab.value, Fnv1a64("a\n" + HashHex(Fnv1a64("1")) + "\nb\n" + HashHex(Fnv1a64("2500")) + "\n"));
  // With both flags off only the whole hash is written. With both on, each part is listed with its
  // hash and its value, and that value is the converted 2500, not 2.5.
  const nlohmann::json brief = StateHashJson(ab, false, false);
  EXPECT_EQ(brief, (nlohmann::json{{"hash", HashHex(ab.value)}}));
  const nlohmann::json full = StateHashJson(ab, true, true);
  EXPECT_EQ(full["parts"][1], (nlohmann::json{{"name", "b"}, {"hash", HashHex(Fnv1a64("2500"))}, {"value", 2500}}));
}

}  // namespace
}  // namespace game::test
