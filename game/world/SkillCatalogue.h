#pragma once
// The skill catalogue ("Json/SkillConfig"): an array indexed by skill id, so the ids are 0 to
// n-1 for n entries. Members: "id", "name", "sprite" (picture under "Texture/Skill/"), "desc",
// "price" (skill points), "action" ("处决敌人回血" or "use"), "skillKind" (0 to 3; other
// numbers leave passive), "animationName", "consumption" (inner energy per use).

#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "game/world/CatalogueText.h"
#include "game/world/ItemData.h"

namespace game {

inline constexpr std::string_view kSkillPicturePrefix = "Texture/Skill/";

// The skill action names the game binds: restore health on executions, or switch the player's
// animation set to the skill's `animationName`.
inline constexpr std::array<std::string_view, 2> kSkillActionNames{"处决敌人回血", "use"};

using SkillActionBinder = std::function<std::function<void(int)>(const SkillData&)>;

// Logs each skill's id and name and its picture while reading. Throws CatalogueError for text
// that does not parse, a value that does not convert, and an id that is outside 0..n-1 or
// repeated (either would leave a hole in the array).
std::vector<SkillData> ParseSkillCatalogue(std::string_view text, const SkillActionBinder& bindAction = {});

}  // namespace game
