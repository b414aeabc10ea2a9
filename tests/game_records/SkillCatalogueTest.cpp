// The hand parser of the skill catalogue: an array indexed by id, kinds 0..3, the log lines of
// reading, and clear errors for faulty entries.

#include <gmock/gmock.h>
#include <ostream>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/world/SkillCatalogue.h"

namespace game {
namespace {

// The entry for id 1 stands first in the text yet is found at index 1, so the id picks the slot
// and not the position in the array. The first entry gives its numbers as quoted strings and the
// second as plain numbers; both forms are accepted. The sprite "JianQi" gains the prefix
// "Texture/Skill/".
TEST(SkillCatalogueTest, EntriesLandAtTheirIdWhateverTheOrder) {
  const auto skills = ParseSkillCatalogue(R"([
    {"id": "1", "name": "剑气", "sprite": "JianQi", "desc": "挥出剑气", "price": "2", "action": "use",
     "skillKind": "3", "animationName": "SwordEnergy", "consumption": "4"},
    {"id": 0, "name": "嗜血", "action": "处决敌人回血", "skillKind": 0, "consumption": 0}
  ])");
  ASSERT_EQ(skills.size(), 2u);
  EXPECT_EQ(skills[0].name, "嗜血");
  EXPECT_EQ(skills[0].ActionName(), "处决敌人回血");
  const SkillData& energy = skills[1];
  EXPECT_EQ(energy.id, 1);
  EXPECT_EQ(energy.sprite, "Texture/Skill/JianQi");
  EXPECT_EQ(energy.desc, "挥出剑气");
  EXPECT_EQ(energy.price, 2);
  EXPECT_EQ(energy.skillKind, SkillKind::initiative);
  EXPECT_EQ(energy.animationName, "SwordEnergy");
  EXPECT_EQ(energy.consumption, 4);
}

// A numeric kind just outside the range, "4" or "-1", is no error: the skill stays passive. A kind
// that is not a number at all throws instead, as the malformed cases show. The third entry proves
// that 2 is still mapped.
TEST(SkillCatalogueTest, KindOutsideZeroToThreeLeavesPassive) {
  const auto skills =
      ParseSkillCatalogue(R"([{"id": 0, "skillKind": "4"}, {"id": 1, "skillKind": "-1"}, {"id": 2, "skillKind": 2}])");
  EXPECT_EQ(skills[0].skillKind, SkillKind::passive);
  EXPECT_EQ(skills[1].skillKind, SkillKind::passive);
  EXPECT_EQ(skills[2].skillKind, SkillKind::detectattack);
}

TEST(SkillCatalogueTest, LogsIdNameAndPictureWhileReading) {
  qf::LogCapture logs;
  ParseSkillCatalogue(R"([{"id": 0, "name": "格挡反击", "sprite": "Counter"}])");
  EXPECT_TRUE(logs.Contains("0 格挡反击"));
  EXPECT_TRUE(logs.Contains("Sprite: Texture/Skill/Counter"));
}

// The id is the last member of this entry, after "action". boundId starts at -1, so reading 0 from
// it shows that the binder ran and was given the finished entry.
TEST(SkillCatalogueTest, BinderSeesTheWholeEntry) {
  int boundId = -1;
  std::string boundAnimation;
  const auto skills = ParseSkillCatalogue(R"([{"animationName": "Heavy", "action": "use", "id": 0}])",
                                          [&](const SkillData& skill) -> std::function<void(int)> {
                                            boundId = skill.id;
                                            boundAnimation = skill.animationName;
                                            // The returned function becomes the entry's action,
                                            // which is why the last check only asks whether it is
                                            // set.
                                            return [](int) {};
                                          });
  EXPECT_EQ(boundId, 0) << "members written after \"action\" are read before binding";
  EXPECT_EQ(boundAnimation, "Heavy");
  EXPECT_TRUE(skills[0].action);
}

struct Malformed {
  const char* text;
  const char* mentions;
};

// GoogleTest finds this by name and prints the JSON text for a failing parameter instead of the
// raw bytes of the struct.
void PrintTo(const Malformed& c, std::ostream* os) {
  *os << c.text;
}

class SkillCatalogueMalformedTest : public ::testing::TestWithParam<Malformed> {};

TEST_P(SkillCatalogueMalformedTest, FailsWithAClearError) {
  try {
    ParseSkillCatalogue(GetParam().text);
    // Reached only when the parser returns without throwing. FAIL records the failure and returns,
    // so it does not end up in the catch below; an exception of another type is not caught here
    // and fails the test as well.
    FAIL() << "accepted: " << GetParam().text;
  } catch (const CatalogueError& error) {
    EXPECT_THAT(error.what(), ::testing::HasSubstr(GetParam().mentions));
  }
}

// The second case has two entries, so the permitted ids are 0..1 and id 2 is refused: the ids must
// fill the array without gaps. Together with the duplicate check this leaves exactly one entry for
// each index.
INSTANTIATE_TEST_SUITE_P(Cases, SkillCatalogueMalformedTest,
                         ::testing::Values(Malformed{"[{\"id\": 0}", "does not parse"},
                                           Malformed{R"([{"id": 2}, {"id": 0}])", "id 2 is outside 0..1"},
                                           Malformed{R"([{"id": -1}])", "outside"},
                                           Malformed{R"([{"id": 0}, {"id": 0}])", "already in the catalogue"},
                                           Malformed{R"([{"name": "无名"}])", "needs an id"},
                                           Malformed{R"([{"id": 0, "consumption": "x"}])", R"(member "consumption")"},
                                           Malformed{R"([{"id": 0, "skillKind": "主动"}])", R"(member "skillKind")"},
                                           Malformed{R"("skills")", "JSON array"}));

}  // namespace
}  // namespace game
