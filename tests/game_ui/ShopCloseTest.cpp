// Leaving a shop: its close button, and its cancel key, go on to the prepare window of the level
// the bar chose.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/InnWindow.h"
#include "game/ui/SmithyWindow.h"
#include "tests/game_ui/FlowFixture.h"

namespace game::test {
namespace {

// One way of leaving one shop: inn picks the shop, the smithy being the other, and byKey picks
// Escape over the close button. The name becomes the end of the test's name, so it has to be
// unique and made of letters and digits.
struct ShopCase {
  const char* name;
  bool inn;
  bool byKey;
};

class ShopCloseTest : public FlowFixture, public ::testing::WithParamInterface<ShopCase> {};

TEST_P(ShopCloseTest, ClosingTheShopOpensThePrepareWindowAndTheShopGoes) {
  const ShopCase& c = GetParam();
  if (c.inn) {
    manager->OpenInnWindow();
  } else {
    manager->OpenSmithyWindow();
  }
  StepFrames(1);
  const std::string shop = c.inn ? "InnWindow" : "SmithyWindow";
  ASSERT_EQ(OpenWindows(), std::vector<std::string>{shop});
  if (c.byKey) {
    TapKey("Escape");
  } else {
    // The cast gives both branches of the conditional one common pointer type.
    Click(c.inn ? static_cast<const qf::Component*>(manager->innWindow->CloseBtn.get())
                : manager->smithyWindow->CloseBtn.get());
  }
  StepFrames(1);
  EXPECT_EQ(OpenWindows(), std::vector<std::string>{"PrepareWindow"});
  EXPECT_TRUE(manager->prepareWindow);
  // The two references are of different types, so each is turned into a bool before the
  // conditional picks one.
  EXPECT_FALSE(c.inn ? static_cast<bool>(manager->innWindow) : static_cast<bool>(manager->smithyWindow));
}

// Both shops, each left in both ways, which makes four cases.
INSTANTIATE_TEST_SUITE_P(Shops, ShopCloseTest,
                         ::testing::Values(ShopCase{"InnByFinger", true, false}, ShopCase{"InnByKey", true, true},
                                           ShopCase{"SmithyByFinger", false, false},
                                           ShopCase{"SmithyByKey", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
