#pragma once
// The prop catalogue ("Json/PropConfig"): every item the player can own, buy, find or use, by id.
// Members: "id", "name", "sprite" (picture under "Texture/Prop/"), "desc", "price", "action"
// (the action's name, then its parameters, comma-separated), "prefab" ("金币" selects the gold
// pick-up "Prefab/Gold"), "isLong", "IsConsumable" (true/false, any case; consumable when
// missing); other members are ignored.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string_view>

#include "game/world/CatalogueText.h"
#include "game/world/ItemData.h"

namespace game {

inline constexpr std::string_view kPropPicturePrefix = "Texture/Prop/";
inline constexpr std::string_view kGoldPickupTemplate = "Prefab/Gold";

// Every action name a prop may carry; the game binds each of them, any other name does nothing.
inline constexpr std::array<std::string_view, 12> kPropActionNames{
    "回满生命", "恢复", "增加角色攻击力", "增加角色体力", "增加角色防御力", "增加气",
    "更换武器", "铜钱", "铁块",           "攻击力翻倍",   "技能无消耗",     "开挂"};

// The actions that act on the player of a level (its inner energy, its weapon in hand, the timed
// props, its attack): outside a level there is nobody for them to act on.
inline constexpr std::array<std::string_view, 5> kPlayerPropActionNames{"增加气", "更换武器", "攻击力翻倍",
                                                                        "技能无消耗", "开挂"};
bool PropActionNeedsPlayer(std::string_view actionName);

// Returns the action to bind to an entry (or an empty function for none).
using PropActionBinder = std::function<std::function<void(int)>(const PropData&)>;

using PropCatalogue = std::map<int, std::shared_ptr<PropData>>;

// Throws CatalogueError for text that does not parse, an entry that is not an object, a value
// that does not convert, and a repeated id.
PropCatalogue ParsePropCatalogue(std::string_view text, const PropActionBinder& bindAction = {});

}  // namespace game
