// The hand parser of the prop catalogue: members read in order as text, defaults, the gold
// pick-up, actions bound by the game, and clear errors for faulty entries.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <ostream>

#include <gtest/gtest.h>

#include "game/world/PropCatalogue.h"

namespace game {
namespace {

// ParsePropCatalogue turns a JSON array into a map from whole-number id to a PropData entry, and
// these tests fix how each member is converted. An optional second argument is called with each
// parsed entry and supplies its action. ActionName and ActionParameters split the stored action
// text at its commas when asked. Faulty input ends in a CatalogueError whose message names the
// entry, member or problem.
TEST(PropCatalogueTest, ReadsEveryMemberAsText) {
  // The first entry gives numbers and flags as text in mixed case, the second as plain JSON
  // values; both forms must read alike. The unknown member "note" is skipped.
  const auto catalogue = ParsePropCatalogue(R"([
    {"id": "3", "name": "金疮药", "sprite": "JinChuangYao", "desc": "恢复生命", "price": "60",
     "action": "恢复,40", "prefab": "金币", "isLong": "TRUE", "IsConsumable": "False", "note": "ignored"},
    {"id": 30, "name": "白虎丹", "sprite": "BaiHuDan", "price": 300, "isLong": true, "prefab": "无"}
  ])");
  ASSERT_EQ(catalogue.size(), 2u);
  const PropData& medicine = *catalogue.at(3);
  EXPECT_EQ(medicine.name, "金疮药");
  // The parser puts the folder in front of the sprite, and SpriteName takes it off again.
  EXPECT_EQ(medicine.sprite, "Texture/Prop/JinChuangYao");
  EXPECT_EQ(medicine.SpriteName(), "JinChuangYao");
  EXPECT_EQ(medicine.desc, "恢复生命");
  EXPECT_EQ(medicine.price, 60);
  EXPECT_EQ(medicine.actionText, "恢复,40");
  EXPECT_EQ(medicine.ActionName(), "恢复");
  EXPECT_EQ(medicine.ActionParameters(), std::vector<std::string>{"40"});
  EXPECT_EQ(medicine.pickupTemplate, "Prefab/Gold");
  EXPECT_TRUE(medicine.isLong);
  EXPECT_FALSE(medicine.IsConsumable);

  const PropData& pill = *catalogue.at(30);
  EXPECT_EQ(pill.price, 300) << "numbers are read through their text as well";
  EXPECT_TRUE(pill.isLong);
  EXPECT_EQ(pill.pickupTemplate, "") << "any text but 金币 leaves no pick-up";
  EXPECT_EQ(pill.ActionName(), "");
  // An absent action gives no parameters at all, not a single empty one.
  EXPECT_TRUE(pill.ActionParameters().empty());
}

TEST(PropCatalogueTest, EntryWithoutIsConsumableIsConsumable) {
  const auto catalogue = ParsePropCatalogue(R"([{"id": "5", "name": "大还丹", "isLong": "false"}])");
  // Consumable is the default when the member is missing, so only an explicit false turns it off.
  EXPECT_TRUE(catalogue.at(5)->IsConsumable);
  EXPECT_FALSE(catalogue.at(5)->isLong);
}

TEST(PropCatalogueTest, BindsTheActionOfEachEntryFromItsText) {
  std::vector<std::string> calls;
  const auto catalogue = ParsePropCatalogue(
      R"([{"id": "1", "action": "铜钱"}, {"id": "10", "action": "更换武器,10"}, {"id": "4"}])",
      [&calls](const PropData& prop) -> std::function<void(int)> {
        // Returning an empty function leaves the entry without an action, so callers have to test
        // it before calling.
        if (prop.ActionName().empty()) return {};
        // The text is copied into the action, which is called long after the binder has returned.
        return [&calls, text = prop.actionText](int n) { calls.push_back(text + "#" + std::to_string(n)); };
      });
  ASSERT_TRUE(catalogue.at(1)->action);
  ASSERT_TRUE(catalogue.at(10)->action);
  EXPECT_FALSE(catalogue.at(4)->action);
  catalogue.at(1)->action(250);
  catalogue.at(10)->action(1);
  EXPECT_THAT(calls, ::testing::ElementsAre("铜钱#250", "更换武器,10#1"));
}

TEST(PropCatalogueTest, ActionParametersKeepTheirPositions) {
  PropData prop;
  prop.actionText = "增加角色攻击力,5,,7";
  EXPECT_EQ(prop.ActionName(), "增加角色攻击力");
  // The empty part between the two commas is kept. Dropping it would move "7" from index 2 to
  // index 1.
  EXPECT_EQ(prop.ActionParameters(), (std::vector<std::string>{"5", "", "7"}));
}

struct Malformed {
  const char* text;
  const char* mentions;  // what the error message must name
};

// GoogleTest finds this by argument type, so it must stay in the namespace of Malformed; without
// it a failing case would be printed as raw bytes.
void PrintTo(const Malformed& c, std::ostream* os) {
  *os << c.text;
}

class PropCatalogueMalformedTest : public ::testing::TestWithParam<Malformed> {};

TEST_P(PropCatalogueMalformedTest, FailsWithAClearError) {
  try {
    ParsePropCatalogue(GetParam().text);
    // Reached only if the parser accepts the text. An exception of another type is not caught
    // below and fails the test too.
    FAIL() << "accepted: " << GetParam().text;
  } catch (const CatalogueError& error) {
    EXPECT_THAT(error.what(), ::testing::HasSubstr(GetParam().mentions));
  }
}

// Entries count from 0, so "entry 1" is the second one. An empty price is an error rather than 0,
// 99999999999 is too large for a 32-bit int, and the text "2" and the number 2 are the same id.
INSTANTIATE_TEST_SUITE_P(
    Cases, PropCatalogueMalformedTest,
    ::testing::Values(Malformed{R"([{"id": "1",)", "does not parse"}, Malformed{R"({"id": "1"})", "JSON array"},
                      Malformed{R"([{"id": "1"}, 7])", "entry 1"},
                      Malformed{R"([{"id": "copper"}])", R"(member "id": "copper" is not a whole number)"},
                      Malformed{R"([{"id": "2", "price": "1.5"}])", R"(member "price")"},
                      Malformed{R"([{"id": "2", "price": ""}])", R"(member "price")"},
                      Malformed{R"([{"id": "2", "isLong": "yes"}])", "neither true nor false"},
                      Malformed{R"([{"id": "2", "name": {"zh": "铁块"}}])", R"(member "name": a value must be text)"},
                      Malformed{R"([{"id": "99999999999"}])", "not a whole number"},
                      Malformed{R"([{"id": "2"}, {"id": 2}])", "id 2 is already in the catalogue"}));

}  // namespace
}  // namespace game
