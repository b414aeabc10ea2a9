#pragma once
// The meaning of each index of the behaviour-tree weight arrays, per enemy kind. The trees draw
// an index by weight; these names are the order the arrays are written in.

#include <array>
#include <span>
#include <string_view>

namespace game::behavior_columns {

inline constexpr std::array<std::string_view, 8> kBossShort{
    "Attack1", "Attack2", "ComboAttack", "BatiAttack", "BelowAttack", "SprintAttack", "AccumulatorAttack", "BackJump"};
inline constexpr std::array<std::string_view, 5> kBossLong{"SprintAttack", "SprintNormalAttack", "BatiAttack",
                                                           "WalkAround", "Approach"};
inline constexpr std::array<std::string_view, 6> kEnemy1Short{"WalkAround",  "Attack1",      "Attack2",
                                                              "ComboAttack", "SprintAttack", "BackJump"};
inline constexpr std::array<std::string_view, 3> kEnemy1Long{"SprintAttack", "WalkAround", "Approach"};
inline constexpr std::array<std::string_view, 2> kEnemy2Short{"Attack2", "BackJump"};
inline constexpr std::array<std::string_view, 2> kEnemy2Long{"Attack1", "WalkAround"};
inline constexpr std::array<std::string_view, 3> kHurt{"BackJump", "Block", "Null"};

struct KindColumns {
  std::span<const std::string_view> shortDistance;
  std::span<const std::string_view> longDistance;
  std::span<const std::string_view> hurt;
};

// The columns of a kind ("Boss1", "Boss2", "Boss3", "Enemy1", "Enemy2"); empty spans for any other.
inline KindColumns ColumnsOfKind(std::string_view kind) {
  if (kind == "Boss1" || kind == "Boss2" || kind == "Boss3") return {kBossShort, kBossLong, kHurt};
  if (kind == "Enemy1") return {kEnemy1Short, kEnemy1Long, kHurt};
  if (kind == "Enemy2") return {kEnemy2Short, kEnemy2Long, kHurt};
  return {};
}

}  // namespace game::behavior_columns
