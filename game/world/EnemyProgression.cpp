/*
 * Works out how strong an enemy is and which resource its decision weights come from. The wins
 * choose the statistics and the row, the template name chooses the set, and DecisionWeightPath
 * joins set and row into a path. The functions keep no state between calls.
 */
#include "game/world/EnemyProgression.h"

#include <charconv>

namespace game {

EnemyStatistics EnemyStatisticsFor(CharacterKind kind, int wins) {
  const int w = wins;
  // The fixed values are what the formulas below give at 20 wins, so growth stops without a jump:
  // a normal enemy has 65 / 24 / 9 at 19 wins and 68 / 25 / 10 from 20 on. Changing
  // kFixedStatisticsWins means changing this table too.
  if (w >= kFixedStatisticsWins) {
    switch (kind) {
      case CharacterKind::normal:
        return {68, 25, 10};
      case CharacterKind::boss:
        return {224, 50, 10};
      case CharacterKind::character:
        return {180, 48, 10};
      case CharacterKind::elite:
        return {152, 27, 10};
      case CharacterKind::captain:
        return {96, 26, 10};
    }
  }
  const int defense = w / 2;
  switch (kind) {
    case CharacterKind::normal:
      return {3 * w + 8, w + 5, defense};
    case CharacterKind::boss:
      return {8 * w + 64, 2 * w + 10, defense};
    case CharacterKind::character:
      return {7 * w + 40, 2 * w + 8, defense};
    case CharacterKind::elite:
      return {6 * w + 32, w + 7, defense};
    case CharacterKind::captain:
      return {4 * w + 16, w + 6, defense};
  }
  // Reached by a value outside the enumeration, whatever the wins, since neither switch returns
  // for it.
  throw CharacterTemplateError("there is no enemy kind " + std::to_string(static_cast<int>(kind)));
}

int DecisionWeightRow(int wins) {
  // Row 2 already starts at 12 wins (12 / 6); the limit keeps 18 wins from giving a row 3.
  return wins < 13 ? wins / 6 : 2;
}

namespace {

constexpr std::string_view kEnemyPrefix = "Enemy";
constexpr std::string_view kBossPrefix = "Boss";

// The name must start with the prefix, which both callers test first; substr throws
// std::out_of_range if the name is shorter than it.
int NumberAfterUnderscore(std::string_view name, std::string_view prefix) {
  const std::string_view rest = name.substr(prefix.size());
  int number = 0;
  if (rest.size() < 2 || rest.front() != '_') {
    throw CharacterTemplateError("character template name '" + std::string(name) + "' has no number after '_'");
  }
  const char* first = rest.data() + 1;
  const char* last = rest.data() + rest.size();
  const auto [end, error] = std::from_chars(first, last, number);
  // Both tests are needed: "Enemy_4a" parses as 4 but stops before the end, while "Enemy_x" or a
  // number too large for int reports an error.
  if (error != std::errc() || end != last) {
    throw CharacterTemplateError("character template name '" + std::string(name) + "' has no number after '_'");
  }
  return number;
}

}  // namespace

CharacterTemplateName ParseCharacterTemplateName(std::string_view name) {
  if (name.starts_with(kEnemyPrefix)) {
    return {CharacterTemplateName::Family::enemy, NumberAfterUnderscore(name, kEnemyPrefix)};
  }
  if (name.starts_with(kBossPrefix)) {
    return {CharacterTemplateName::Family::boss, NumberAfterUnderscore(name, kBossPrefix)};
  }
  return {};
}

std::string DecisionWeightSet(std::string_view templateName) {
  const CharacterTemplateName parsed = ParseCharacterTemplateName(templateName);
  switch (parsed.family) {
    case CharacterTemplateName::Family::enemy:
      return parsed.number == 4 || parsed.number == 6 ? "Enemy2" : "Enemy1";
    case CharacterTemplateName::Family::boss:
      if (parsed.number == 1) return "Boss1";
      if (parsed.number == 2 || parsed.number == 3) return "Boss2";
      if (parsed.number >= 4 && parsed.number <= 7) return "Boss3";
      // Bosses have no default set, unlike enemies, whose unlisted numbers fall back to Enemy1.
      throw CharacterTemplateError("there are no decision weights for boss template '" + std::string(templateName) +
                                   "'");
    case CharacterTemplateName::Family::other:
      break;
  }
  throw CharacterTemplateError("'" + std::string(templateName) + "' is not an enemy or boss template");
}

std::string DecisionWeightPath(std::string_view folder, std::string_view set, int row) {
  std::string path(folder);
  // No separator is added after the folder, so it must bring its own slash. Set Boss2 and row 1
  // append "Boss2/EnemyBehaviorTreeActionProbabilityDataBoss2_1".
  path += set;
  path += "/EnemyBehaviorTreeActionProbabilityData";
  path += set;
  path += "_";
  path += std::to_string(row);
  return path;
}

}  // namespace game
