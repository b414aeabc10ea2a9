// The enemies' statistics by kind and wins, the row of their decision weights, which weight set a
// template reads, and the template names level loading accepts.

#include <gtest/gtest.h>

#include <string>

#include "game/world/EnemyProgression.h"

namespace game {
namespace {

TEST(EnemyProgressionTest, StatisticsByKindGrowWithTheWinsAndAreFixedFromTheTwentieth) {
  struct Case {
    CharacterKind kind;
    int wins;
    EnemyStatistics expected;
  };
  // Each kind grows linearly up to 20 wins. Hit points are 8 + 3w for normal, 16 + 4w for captain,
  // 32 + 6w for elite, 40 + 7w for character and 64 + 8w for boss. Attack gains 1 per win, or 2
  // for character and boss, and defense is w / 2 rounded down. A boss at 13 wins thus has 64 + 104
  // = 168, 10 + 26 = 36 and 6. The last row, at 35 wins, must equal the one at 20.
  const Case cases[] = {
      {CharacterKind::normal, 0, {8, 5, 0}},         {CharacterKind::normal, 12, {44, 17, 6}},
      {CharacterKind::normal, 13, {47, 18, 6}},      {CharacterKind::normal, 19, {65, 24, 9}},
      {CharacterKind::normal, 20, {68, 25, 10}},     {CharacterKind::boss, 0, {64, 10, 0}},
      {CharacterKind::boss, 12, {160, 34, 6}},       {CharacterKind::boss, 13, {168, 36, 6}},
      {CharacterKind::boss, 19, {216, 48, 9}},       {CharacterKind::boss, 20, {224, 50, 10}},
      {CharacterKind::character, 0, {40, 8, 0}},     {CharacterKind::character, 12, {124, 32, 6}},
      {CharacterKind::character, 13, {131, 34, 6}},  {CharacterKind::character, 19, {173, 46, 9}},
      {CharacterKind::character, 20, {180, 48, 10}}, {CharacterKind::elite, 0, {32, 7, 0}},
      {CharacterKind::elite, 12, {104, 19, 6}},      {CharacterKind::elite, 13, {110, 20, 6}},
      {CharacterKind::elite, 19, {146, 26, 9}},      {CharacterKind::elite, 20, {152, 27, 10}},
      {CharacterKind::captain, 0, {16, 6, 0}},       {CharacterKind::captain, 12, {64, 18, 6}},
      {CharacterKind::captain, 13, {68, 19, 6}},     {CharacterKind::captain, 19, {92, 25, 9}},
      {CharacterKind::captain, 20, {96, 26, 10}},    {CharacterKind::boss, 35, {224, 50, 10}},
  };
  for (const Case& c : cases) {
    const EnemyStatistics s = EnemyStatisticsFor(c.kind, c.wins);
    EXPECT_EQ(s, c.expected) << "kind " << static_cast<int>(c.kind) << " at " << c.wins << " wins: " << s.hitPoints
                             << "/" << s.attack << "/" << s.defense;
  }
}

TEST(EnemyProgressionTest, TheDecisionWeightRowIsAStepEverySixWinsUpToTheThird) {
  // The row is wins / 6 rounded down and capped at 2: 11 wins give 1, 12 give 2, and 60 would give
  // 10 but stay at 2. The pairs sit on both sides of each step.
  const std::pair<int, int> cases[] = {{0, 0}, {5, 0}, {6, 1}, {11, 1}, {12, 2}, {13, 2}, {19, 2}, {20, 2}, {60, 2}};
  for (const auto& [wins, row] : cases) EXPECT_EQ(DecisionWeightRow(wins), row) << wins << " wins";
}

TEST(EnemyProgressionTest, EachTemplateReadsTheWeightSetOfItsKind) {
  const std::pair<const char*, const char*> cases[] = {
      {"Enemy_1", "Enemy1"}, {"Enemy_2", "Enemy1"}, {"Enemy_3", "Enemy1"}, {"Enemy_4", "Enemy2"},
      {"Enemy_5", "Enemy1"}, {"Enemy_6", "Enemy2"}, {"Enemy_9", "Enemy1"}, {"Boss_1", "Boss1"},
      {"Boss_2", "Boss2"},   {"Boss_3", "Boss2"},   {"Boss_4", "Boss3"},   {"Boss_7", "Boss3"},
  };
  for (const auto& [name, set] : cases) EXPECT_EQ(DecisionWeightSet(name), set) << name;
  // A well-formed name is not enough here: "Player" parses without error as Family::other but has
  // no weight set, so it throws. Boss numbers are accepted from 1 to 7 only, and trailing
  // characters after the number are refused.
  for (const char* unknown : {"Boss_0", "Boss_8", "Player", "VillageHead", "Enemy_", "Boss_x", "Enemy_3b"})
    EXPECT_THROW(DecisionWeightSet(unknown), CharacterTemplateError) << unknown;
}

TEST(EnemyProgressionTest, TheWeightFileIsNamedBySetAndRow) {
  // The set appears twice in the path, as the folder and within the file name, and the row follows
  // the last underscore. The result carries no file extension.
  EXPECT_EQ(DecisionWeightPath("Json/BehaviorTreeActionProbabilityData/", "Boss2", 1),
            "Json/BehaviorTreeActionProbabilityData/Boss2/EnemyBehaviorTreeActionProbabilityDataBoss2_1");
  EXPECT_EQ(
      DecisionWeightPath("Json/BehaviorTreeActionProbabilityData/", DecisionWeightSet("Enemy_6"), DecisionWeightRow(5)),
      "Json/BehaviorTreeActionProbabilityData/Enemy2/EnemyBehaviorTreeActionProbabilityDataEnemy2_0");
}

TEST(EnemyProgressionTest, TemplateNamesAreReadByFamilyAndNumber) {
  using Family = CharacterTemplateName::Family;
  struct Case {
    const char* name;
    Family family;
    int number;
  };
  // Names outside the two numbered families are valid and come back as other with number 0, even
  // when they contain an underscore.
  const Case cases[] = {{"Enemy_6", Family::enemy, 6},     {"Boss_7", Family::boss, 7},
                        {"Enemy_12", Family::enemy, 12},   {"Player", Family::other, 0},
                        {"Father_Girl", Family::other, 0}, {"SavedCharacter", Family::other, 0}};
  for (const Case& c : cases) {
    const CharacterTemplateName parsed = ParseCharacterTemplateName(c.name);
    EXPECT_EQ(parsed.family, c.family) << c.name;
    EXPECT_EQ(parsed.number, c.number) << c.name;
  }
  // Once a name begins with Enemy or Boss, it must continue with an underscore and plain digits;
  // otherwise it throws instead of falling back to Family::other.
  for (const char* broken : {"Enemy", "Enemy1", "Boss_", "Boss_two", "Enemy_ 3"})
    EXPECT_THROW(ParseCharacterTemplateName(broken), CharacterTemplateError) << broken;
}

}  // namespace
}  // namespace game
