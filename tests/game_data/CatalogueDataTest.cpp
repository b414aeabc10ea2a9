// The prop and skill catalogues hold every id, action and prop class the game names.

#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "game/world/CharacterData.h"
#include "tests/game_data/DataFiles.h"
#include "tests/game_data/PropClasses.h"

namespace game::data_test {
namespace {

// Cross-checks the prop and skill catalogues with the names and ids that code relies on. Most prop
// tests walk the whole catalogue and ask whether an entry is well formed; others start from fixed
// ids, actions or registered classes and ask whether the catalogue has them. The two directions
// complement each other, since a catalogue of valid entries can still lack one that is needed. The
// skill test gathers kinds, the lowest price and one special passive in a single pass and judges
// them after the loop.
bool KnownPropAction(const std::string& name) {
  return name.empty() || std::find(kPropActionNames.begin(), kPropActionNames.end(), name) != kPropActionNames.end();
}

// Accepts an optional minus sign followed by digits: "-5" and "12" pass, "+5", "1.5" and "5 " do
// not. The empty check comes first because the sign test looks at the first character.
bool IsWholeNumber(const std::string& text) {
  return !text.empty() && std::all_of(text.begin() + (text[0] == '-' ? 1 : 0), text.end(),
                                      [](unsigned char c) { return c >= '0' && c <= '9'; });
}

TEST(CatalogueDataTest, EveryPropHasANameADescriptionAndAKnownAction) {
  for (const auto& [id, prop] : ShippedProps()) {
    SCOPED_TRACE("prop " + std::to_string(id));
    EXPECT_FALSE(prop->name.empty());
    EXPECT_FALSE(prop->desc.empty());
    EXPECT_NE(prop->SpriteName(), "") << "every prop has a picture";
    EXPECT_GE(prop->price, 0);
    EXPECT_TRUE(KnownPropAction(prop->ActionName())) << prop->actionText;
  }
}

TEST(CatalogueDataTest, ActionsThatTakeAParameterHaveAWholeNumber) {
  const std::set<std::string> withParameter{"恢复",           "增加角色攻击力", "增加角色体力",
                                            "增加角色防御力", "增加气",         "更换武器"};
  for (const auto& [id, prop] : ShippedProps()) {
    // Props with other actions are skipped, so a new action that needs a number must be added to
    // the set above to be checked.
    if (!withParameter.count(prop->ActionName())) continue;
    const auto parameters = prop->ActionParameters();
    // An ASSERT, because parameters[0] is read on the next line.
    ASSERT_FALSE(parameters.empty()) << "prop " << id << ": " << prop->actionText;
    EXPECT_TRUE(IsWholeNumber(parameters[0])) << "prop " << id << ": " << prop->actionText;
  }
}

struct NamedProp {
  int id;
  const char* action;  // "" when the entry must exist with any action
};

TEST(CatalogueDataTest, IdsTheGameNamesExistWithTheirActions) {
  const NamedProp named[] = {
      {1, "铜钱"},      {2, "铁块"},      {3, ""},  {5, ""},  {10, "更换武器"}, {11, "更换武器"},
      {12, "更换武器"}, {13, "更换武器"}, {15, ""}, {16, ""}, {17, ""},         {18, ""},
      {19, ""},         {20, ""},         {24, ""}, {25, ""}, {26, ""},         {30, ""},
      {31, ""},         {32, ""},         {33, ""}, {34, ""}, {35, ""},         {36, ""},
  };
  const auto& props = ShippedProps();
  for (const auto& [id, action] : named) {
    SCOPED_TRACE("prop " + std::to_string(id));
    ASSERT_TRUE(props.count(id));
    // Tests the first character of the C string: for "" it is the terminator, so only the
    // existence of the id is required.
    if (*action) {
      EXPECT_EQ(props.at(id)->ActionName(), action);
    }
  }
  for (int weapon = 10; weapon <= 13; ++weapon) {
    // The first parameter is the id of the weapon to equip, so prop 11 must carry "11"; another
    // number would equip a different weapon.
    EXPECT_EQ(props.at(weapon)->ActionParameters().at(0), std::to_string(weapon)) << "a weapon equips itself";
    EXPECT_FALSE(props.at(weapon)->IsConsumable) << "equipping from the bag keeps the weapon in the bag";
  }
  for (const int medicine : {3, 5}) {
    const std::string action = props.at(medicine)->ActionName();
    EXPECT_TRUE(action == "恢复" || action == "回满生命") << "the inn's medicine " << medicine << " heals";
  }
}

TEST(CatalogueDataTest, UpgradeChainsRaiseTheSameAttributeToATopManual) {
  // A golden dagger turns a drop of 15 or 16 into 17, 18 or 19 into 20, 24 or 25 into 26.
  const int chains[][3] = {{15, 16, 17}, {18, 19, 20}, {24, 25, 26}};
  const auto& props = ShippedProps();
  for (const auto& chain : chains) {
    const auto& top = *props.at(chain[2]);
    const int topValue = std::stoi(top.ActionParameters().at(0));
    // Both lower manuals are compared with the top one only, not with each other, so 15 and 16 may
    // have equal values or prices.
    for (const int lower : {chain[0], chain[1]}) {
      const auto& prop = *props.at(lower);
      EXPECT_EQ(prop.ActionName(), top.ActionName()) << lower << " -> " << chain[2];
      // Compared as integers, because as text "5" would sort after "10".
      EXPECT_LT(std::stoi(prop.ActionParameters().at(0)), topValue) << lower << " -> " << chain[2];
      EXPECT_LT(prop.price, top.price) << lower << " -> " << chain[2];
    }
  }
}

TEST(CatalogueDataTest, EveryActionTheGameKnowsIsCarriedByAnItem) {
  // The reverse of the known-action check: there each prop's action must be known, here each
  // listed action must have at least one prop. A set is enough, as it does not matter how many
  // props carry it.
  std::set<std::string> carried;
  for (const auto& [id, prop] : ShippedProps()) carried.insert(prop->ActionName());
  for (const char* action : {"回满生命", "恢复", "增加角色攻击力", "增加角色体力", "增加角色防御力", "增加气",
                             "更换武器", "铜钱", "铁块", "攻击力翻倍", "技能无消耗"}) {
    EXPECT_TRUE(carried.count(action)) << action;
  }
}

TEST(CatalogueDataTest, EveryPropClassHasAnEntryAndTreasurePropsNameAClass) {
  std::set<std::string> pictures;
  for (const auto& [id, prop] : ShippedProps()) pictures.insert(prop->SpriteName());
  // An empty registry would let the loop below pass without checking anything.
  ASSERT_FALSE(PropClassNames().empty());
  for (const std::string& propClass : PropClassNames()) EXPECT_TRUE(pictures.count(propClass)) << propClass;
  // A lasting item other than a weapon is a prop: bought at the inn or chosen before a level it is
  // made by the class its picture names.
  for (const auto& [id, prop] : ShippedProps()) {
    // The weapons 10 to 13 are exempt, as they are equipped and need no prop class.
    if (prop->isLong && (id < 10 || id > 13)) {
      EXPECT_TRUE(IsPropClass(prop->SpriteName())) << "prop " << id;
    }
  }
  // The treasure props 30 to 36 are owned and used before a level: each becomes the prop class its
  // picture names.
  for (int id = 30; id <= 36; ++id) {
    EXPECT_TRUE(IsPropClass(ShippedProps().at(id)->SpriteName())) << "prop " << id;
    EXPECT_TRUE(ShippedProps().at(id)->isLong) << "prop " << id;
  }
}

TEST(CatalogueDataTest, SkillsCoverEveryKindWithKnownActions) {
  const auto& skills = ShippedSkills();
  const auto profile = LoadRecord<CharacterData>("Json/CharacterInitialData");
  std::set<SkillKind> kinds;
  bool executionHeal = false;
  // Starts far above any expected price, so that the first skill replaces it; an empty catalogue
  // leaves it there and fails the price check at the end.
  int cheapest = 1 << 30;
  for (size_t i = 0; i < skills.size(); ++i) {
    const SkillData& skill = skills[i];
    SCOPED_TRACE(skill.name);
    // The id must equal the position in the list, so inserting or reordering skills means
    // renumbering them.
    EXPECT_EQ(skill.id, static_cast<int>(i));
    EXPECT_FALSE(skill.name.empty());
    EXPECT_FALSE(skill.desc.empty());
    const std::string action = skill.ActionName();
    EXPECT_TRUE(std::find(kSkillActionNames.begin(), kSkillActionNames.end(), action) != kSkillActionNames.end())
        << action;
    kinds.insert(skill.skillKind);
    // Both conditions must hold on the same skill; the action on a skill of another kind does not
    // count.
    if (action == "处决敌人回血" && skill.skillKind == SkillKind::passive) executionHeal = true;
    if (action == "use") {
      // The player's clips are replaced by prefix: "SkillAttack_JianQi" replaces clips starting with "SkillAttack".
      const auto underscore = skill.animationName.find('_');
      // Something must stand on both sides of the first underscore. In "SkillAttack_JianQi" it is
      // at index 11 of 18 characters, so 11 > 0 and 12 < 18 hold; "_JianQi" fails the first and
      // "SkillAttack_" the second.
      EXPECT_TRUE(underscore != std::string::npos && underscore > 0 && underscore + 1 < skill.animationName.size())
          << skill.animationName;
    }
    if (skill.skillKind == SkillKind::initiative) {
      EXPECT_GT(skill.consumption, 0) << "an initiative skill costs inner energy";
      // Measured against the starting maximum of the new-game profile, so lowering ZhenQiMix there
      // can make this fail without any change to a skill.
      EXPECT_LE(skill.consumption, profile.ZhenQiMix) << "a new player can afford it";
    }
    EXPECT_GT(skill.price, 0);
    cheapest = std::min(cheapest, skill.price);
  }
  EXPECT_EQ(kinds.size(), 4u) << "at least one skill of each kind";
  EXPECT_TRUE(executionHeal);
  EXPECT_LE(cheapest, 1) << "the new game's single skill point unlocks a skill";
}

}  // namespace
}  // namespace game::data_test
