// The award tables: every id in the catalogue, drawable weights, and each table fit for the way
// the game pays from it.

#include <string>

#include <ostream>

#include <gtest/gtest.h>

#include "game/world/AwardData.h"
#include "tests/game_data/DataFiles.h"
#include "tests/game_data/PropClasses.h"

namespace game::data_test {
namespace {

// Checks every award table listed in the suite below against the prop catalogue. A Table value
// carries a path together with a use, and the use decides what the catalogue must say about each
// choice. The shared body loads the table, judges its weights as a whole, then walks ids, counts
// and weights by one index, because the three arrays are parallel. One further test reads a single
// table for the ids that can still be upgraded.
enum class Use {
  killDrop,  // the item's action runs at once with the count
  box,       // paid by GetRandomAward: weapons to the smithy list, lasting items into the bag
  innGoods,  // sold one each at the catalogue price; lasting goods become props for the next level
  rescue,    // rescue rewards
};

struct Table {
  const char* path;
  Use use;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of Table; without it a failing parameter is printed as raw bytes.
void PrintTo(const Table& c, std::ostream* os) {
  *os << c.path;
}

class AwardTableDataTest : public ::testing::TestWithParam<Table> {};

bool IsWeapon(int id) {
  return id >= 10 && id <= 13;
}

TEST_P(AwardTableDataTest, EveryChoiceIsInTheCatalogueAndTheTableCanDraw) {
  const auto table = LoadRecord<AwardData>(GetParam().path);  // also checks the three lengths
  const auto& props = ShippedProps();
  ASSERT_FALSE(table.AwardIDs.empty());
  // Each weight is cut to whole hundredths before summing, so 0.009 counts as 0 and a table
  // holding only such weights fails here.
  EXPECT_GT(Hundredths(table.probabilities), 0) << "a table must be able to draw something";
  for (size_t i = 0; i < table.AwardIDs.size(); ++i) {
    const int id = table.AwardIDs[i];
    SCOPED_TRACE("choice " + std::to_string(i) + ", item " + std::to_string(id));
    EXPECT_GE(table.probabilities[i], 0.0);
    // An id below 1 has no catalogue entry, so neither the lookup nor the count check applies to
    // it, but its weight has already been checked.
    if (id < 1) continue;  // "nothing"
    // This has to be an ASSERT: props.at(id) below throws for an unknown id. It also ends the test
    // for this table, so later choices go unreported.
    ASSERT_TRUE(props.count(id)) << "not in the prop catalogue";
    EXPECT_GE(table.counts[i], 1);
    const PropData& prop = *props.at(id);
    switch (GetParam().use) {
      case Use::killDrop:
        EXPECT_FALSE(IsWeapon(id)) << "a dropped weapon would be equipped without joining the smithy's list";
        EXPECT_FALSE(prop.ActionName().empty()) << "a drop acts through its action";
        break;
      case Use::box:
      case Use::rescue:
        EXPECT_TRUE(IsWeapon(id) || prop.isLong || !prop.ActionName().empty()) << "the award would do nothing";
        break;
      case Use::innGoods:
        EXPECT_FALSE(IsWeapon(id) || id == 1 || id == 2) << "the inn sells goods, not money or weapons";
        EXPECT_GT(prop.price, 0);
        if (prop.isLong) {
          EXPECT_TRUE(IsPropClass(prop.SpriteName())) << "a lasting good becomes the prop class its picture names";
          EXPECT_TRUE(prop.ActionName().empty()) << "bought as a prop, its bag action would never run";
        } else {
          EXPECT_FALSE(prop.ActionName().empty()) << "an instant good acts through its action";
          EXPECT_NE(prop.ActionName(), "增加气") << "inner energy bought between levels is lost at the level start";
        }
        break;
    }
  }
  if (GetParam().use == Use::innGoods) {
    int drawable = 0;
    // Counts goods whose weight survives the cut to hundredths: weights 0.5, 0.3 and 0.004 give 2,
    // so a mixKind of 3 would fail.
    for (double w : table.probabilities) drawable += static_cast<int>(w * 100.0) > 0 ? 1 : 0;
    EXPECT_GE(table.minKind, 1);
    EXPECT_LE(table.minKind, table.mixKind);
    EXPECT_LE(table.mixKind, drawable) << "the inn draws up to mixKind different goods";
  }
}

INSTANTIATE_TEST_SUITE_P(Tables, AwardTableDataTest,
                         ::testing::Values(Table{"Json/popUpAwardData1", Use::killDrop},
                                           Table{"Json/popUpAwardData2", Use::killDrop},
                                           Table{"Json/saveEventAwardData", Use::rescue},
                                           Table{"Json/InnAwardData2", Use::innGoods},
                                           Table{"Json/InnAwardData3", Use::innGoods},
                                           Table{"Json/TreasuryTreasureBoxAwardData", Use::box}));

// Runs once, without a parameter; the parameterised instances are registered under the "Tables/"
// prefix, so the shared suite name does not clash.
TEST(AwardTableDataTest, BossDropsOfferManualsAGoldenDaggerCanRaise) {
  const auto table = LoadRecord<AwardData>("Json/popUpAwardData1");
  int raisable = 0;
  for (size_t i = 0; i < table.AwardIDs.size(); ++i) {
    const int id = table.AwardIDs[i];
    // These are the lower manuals of the three upgrade chains; the top ones, 17, 20 and 26, are
    // left out because nothing raises them further.
    if ((id == 15 || id == 16 || id == 18 || id == 19 || id == 24 || id == 25) && table.probabilities[i] > 0)
      ++raisable;
  }
  EXPECT_GT(raisable, 0);
}

}  // namespace
}  // namespace game::data_test
