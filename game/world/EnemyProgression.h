#pragma once
// How strong the enemies of a level are and how they decide, by the wins of the game and by what
// they are: the statistics of each kind, the row of the decision weights and which weight set a
// template reads. Pure rules, read by level loading.
//
// Enemies grow with every win until the twentieth, from which on every kind has fixed statistics
// a little above what the nineteenth win gave. The decision weights come in three rows (the early,
// middle and late game) and five sets: two for ordinary enemies (the ranged templates 4 and 6 have
// their own) and three for the bosses.

#include <stdexcept>
#include <string>
#include <string_view>

#include "game/world/CharacterKind.h"

namespace game {

// A level record's template name that level loading cannot place.
class CharacterTemplateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct EnemyStatistics {
  int hitPoints = 0;  // maximum and current hit points
  int attack = 0;     // attack, and the effective attack
  int defense = 0;
  bool operator==(const EnemyStatistics&) const = default;
};

// The wins from which every kind has its fixed statistics.
inline constexpr int kFixedStatisticsWins = 20;

// The statistics of an enemy of that kind after `wins` wins:
//   normal    3w + 8 / w + 5      (68 / 25 from 20 wins on)
//   boss      8w + 64 / 2w + 10   (224 / 50)
//   character 7w + 40 / 2w + 8    (180 / 48)
//   elite     6w + 32 / w + 7     (152 / 27)
//   captain   4w + 16 / w + 6     (96 / 26)
// hit points / attack; defence w / 2 (integer division) for every kind, 10 from 20 wins on.
EnemyStatistics EnemyStatisticsFor(CharacterKind kind, int wins);

// The row of the decision weights: wins / 6 below 13 wins, else 2 (rows 0, 1, 2).
int DecisionWeightRow(int wins);

// What a level record's template name stands for: "Enemy_" + n, "Boss_" + n, or anything else.
struct CharacterTemplateName {
  enum class Family { enemy, boss, other };
  Family family = Family::other;
  int number = 0;  // n of "Enemy_" + n and "Boss_" + n
};
// A name starting with "Enemy" or "Boss" must continue with "_" and a whole number;
// CharacterTemplateError otherwise.
CharacterTemplateName ParseCharacterTemplateName(std::string_view name);

// The decision-weight set of an enemy template: "Enemy2" for "Enemy_4" and "Enemy_6", "Enemy1" for
// every other "Enemy_" number, "Boss1" for "Boss_1", "Boss2" for "Boss_2" and "Boss_3", "Boss3" for
// "Boss_4" to "Boss_7". CharacterTemplateError for a boss number outside 1 to 7 and for a name
// that is not an enemy or boss template.
std::string DecisionWeightSet(std::string_view templateName);

// The resource of a weight set and row under the folder prefix:
// folder + set + "/EnemyBehaviorTreeActionProbabilityData" + set + "_" + row.
std::string DecisionWeightPath(std::string_view folder, std::string_view set, int row);

}  // namespace game
