#pragma once
// Catalogue entries (built from the hand-parsed catalogues "Json/PropConfig" and
// "Json/SkillConfig"; never serialised) and one offer of a shop window.
//
// Pictures are held as resource paths ("Texture/Prop/" + the catalogue's "sprite"); a prop's
// class is named by the picture's file name (SpriteName()). The catalogue's "action" text is kept
// in `actionText` so that the game can bind `action` from it and data tests can check it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/world/SkillKind.h"

namespace game {

struct ItemData {
  ItemData() = default;
  ItemData(const ItemData&) = default;
  ItemData(ItemData&&) = default;
  ItemData& operator=(const ItemData&) = default;
  ItemData& operator=(ItemData&&) = default;
  virtual ~ItemData() = default;  // entries are told apart by type (a shop offer may hold a PropData)

  int id = 0;
  std::string name;
  std::string sprite;  // resource path of the picture
  std::string desc;
  std::function<void(int)> action;  // what using the item does; empty when the catalogue binds none
  int price = 0;
  std::string actionText;  // the catalogue's action: its name, then its parameters, comma-separated

  // The picture's file name, e.g. "BaiHuDan" for "Texture/Prop/BaiHuDan".
  std::string SpriteName() const;
  // The first comma-separated element of `actionText` (the action's name), or "".
  std::string ActionName() const;
  // The elements after the action's name, as written.
  std::vector<std::string> ActionParameters() const;
};

struct PropData : ItemData {
  std::string pickupTemplate;  // template of the pick-up dropped in the world ("Prefab/Gold"), or empty
  bool isLong = false;         // a lasting item kept in the bag rather than used at once
  bool IsConsumable = true;
};

struct SkillData : ItemData {
  SkillKind skillKind = SkillKind::passive;
  std::string animationName;  // the player's animation set the skill switches to
  int consumption = 0;        // inner energy (ZhenQi) the skill costs
};

// One offer of a shop window (built at run time).
struct ShopItemData {
  std::string sprite;                  // resource path of the offer's picture
  std::function<void(int)> action;     // what buying does
  int intValue = 0;                    // the amount the action receives
  std::shared_ptr<ItemData> propData;  // the goods (a PropData for catalogue props), or none
  int prise = 0;                       // price
};

}  // namespace game
