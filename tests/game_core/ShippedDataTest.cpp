// The game start on the resources shipped under data/, as the game itself reads them.

#include "game/core/GM.h"
#include "game/core/PathData.h"
#include "tests/game_core/BusTestSupport.h"
#include "tests/game_core/NoAwards.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

class ShippedDataTest : public qf::test::EngineFixture {
 protected:
  // Runs after the test body and before the base fixture is torn down, so whatever is still on the
  // bus by then counts as a failure.
  ~ShippedDataTest() override { test::ExpectBusEmpty(); }
};

TEST_F(ShippedDataTest, AGameStartsAndEndsOnTheShippedResources) {
  GM& gm = *GM::Instance();
  // Declared before the registration that refers to it, so it is destroyed after it.
  test::NoAwards awards;
  const ProviderRegistration registration = gm.providers.Register<LevelAwards>(awards);
  gm.Init();
  ASSERT_TRUE(gm.characterDataCache);
  EXPECT_EQ(gm.characterDataCache->bag, (std::map<int, int>{{1, 1000}, {2, 100}, {10, 1}}));
  EXPECT_EQ(gm.popUpAwardDataArr.size(), PathData::popUpAwardDataPathArr.size());
  EXPECT_FALSE(gm.effectAttackDataList.empty());
  EXPECT_FALSE(gm.propDataDic.empty());
  for (int id = 10; id <= 13; ++id) EXPECT_EQ(gm.GetWeaponData(id)->ID, id);
  // Must come before the fixture's destructor, which expects an empty bus.
  gm.ResetInit();
}

}  // namespace
}  // namespace game
