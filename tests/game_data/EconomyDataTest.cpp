// The balance of the economy, computed from the shipped tables: what a won level pays in coins and
// iron, against what the inn and the smithy ask. A player who wins levels, killing three in four of
// a level's enemies and its boss, should afford about one lasting gain at the inn per level (after
// a medicine) and raise the weapon by 10 power, one skill point, about every three levels.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/ui/SmithyWindow.h"
#include "game/world/AwardData.h"
#include "game/world/LevelPopulation.h"
#include "tests/game_data/DataFiles.h"

namespace game::data_test {
namespace {

// The level's bookkeeping of a death: merit by the victim's kind.
constexpr double kMeritNormal = 80;
constexpr double kMeritCaptainOrElite = 160;
constexpr double kMeritNamed = 240;
constexpr double kMeritBoss = 300;
constexpr double kShareKilled = 0.75;
constexpr double kMedicinePrice = 300;  // what the inn asks for 金疮药

double Mean(int lowest, int highest) {
  return (lowest + highest) / 2.0;
}

// How much of an item one draw from a table gives on average.
double ExpectedDrop(const AwardData& table, int item) {
  const double total = static_cast<double>(Hundredths(table.probabilities));
  double expected = 0;
  for (size_t i = 0; i < table.AwardIDs.size(); ++i) {
    if (table.AwardIDs[i] != item) continue;
    expected += static_cast<double>(static_cast<long long>(table.probabilities[i] * 100.0)) / total * table.counts[i];
  }
  return expected;
}

// The kills of a won level, by the drop table they draw from and the merit they earn.
struct LevelKills {
  double commonDraws = 0;  // captains, elites and ordinary members: "Json/popUpAwardData2"
  double namedDraws = 0;   // named characters and the boss: "Json/popUpAwardData1"
  double merit = 0;
};

LevelKills WonLevel() {
  const double members = Mean(population::kMinMembers, population::kMaxMembers);
  const double normalTeams = Mean(population::kMinNormalTeams, population::kMaxNormalTeams);
  const double eliteTeams = Mean(population::kMinEliteTeams, population::kMaxEliteTeams);
  LevelKills kills;
  // A normal team is led by a captain, an elite team by a named character; the others are ordinary.
  const double captains = normalTeams * kShareKilled;
  const double named = eliteTeams * kShareKilled;
  const double ordinary = (normalTeams + eliteTeams) * (members - 1) * kShareKilled;
  kills.commonDraws = captains + ordinary;
  kills.namedDraws = named + 1;
  kills.merit = captains * kMeritCaptainOrElite + named * kMeritNamed + ordinary * kMeritNormal + kMeritBoss;
  return kills;
}

double CoinsPerWonLevel() {
  const LevelKills kills = WonLevel();
  return kills.merit + kills.commonDraws * ExpectedDrop(LoadRecord<AwardData>("Json/popUpAwardData2"), 1) +
         kills.namedDraws * ExpectedDrop(LoadRecord<AwardData>("Json/popUpAwardData1"), 1);
}

double IronPerWonLevel() {
  const LevelKills kills = WonLevel();
  return kills.commonDraws * ExpectedDrop(LoadRecord<AwardData>("Json/popUpAwardData2"), 2) +
         kills.namedDraws * ExpectedDrop(LoadRecord<AwardData>("Json/popUpAwardData1"), 2);
}

// The price of a good drawn from an inn pool, on average by the pool's weights.
double MeanPrice(const AwardData& pool) {
  const double total = static_cast<double>(Hundredths(pool.probabilities));
  double price = 0;
  for (size_t i = 0; i < pool.AwardIDs.size(); ++i) {
    price += static_cast<double>(static_cast<long long>(pool.probabilities[i] * 100.0)) / total *
             ShippedProps().at(pool.AwardIDs[i])->price;
  }
  return price;
}

TEST(EconomyDataTest, AWonLevelPaysForAboutOneLastingGainAtTheInnAfterAMedicine) {
  const double coins = CoinsPerWonLevel();
  const double gain = MeanPrice(LoadRecord<AwardData>("Json/InnAwardData2"));
  const double purchases = (coins - kMedicinePrice) / gain;
  EXPECT_GE(purchases, 0.9) << coins << " coins a level, " << gain << " a good";
  EXPECT_LE(purchases, 1.5) << coins << " coins a level, " << gain << " a good";
}

TEST(EconomyDataTest, APropForTheNextLevelCostsAFractionOfWhatALevelPays) {
  const double coins = CoinsPerWonLevel();
  const double prop = MeanPrice(LoadRecord<AwardData>("Json/InnAwardData3"));
  EXPECT_LE(prop, coins / 2) << "a prop lasts one level: it must not cost what lasting gains do";
  EXPECT_GE(prop, coins / 6) << "and it is still a choice against a medicine or a gain";
}

TEST(EconomyDataTest, ThreeWonLevelsOfIronRaiseTheWeaponByTenPower) {
  // The smithy's goods all cost the same iron per point of power.
  const SmithyWindow smithy;
  const double ironPerPower = static_cast<double>(smithy.priseArr[0]) / smithy.attackGoods[0];
  for (size_t k = 0; k < smithy.priseArr.size(); ++k) {
    EXPECT_DOUBLE_EQ(static_cast<double>(smithy.priseArr[k]) / smithy.attackGoods[k], ironPerPower);
  }
  const double levelsPerSkillPoint = 10 * ironPerPower / IronPerWonLevel();
  EXPECT_GE(levelsPerSkillPoint, 2.5) << IronPerWonLevel() << " iron a level";
  EXPECT_LE(levelsPerSkillPoint, 3.5) << IronPerWonLevel() << " iron a level";
}

}  // namespace
}  // namespace game::data_test
