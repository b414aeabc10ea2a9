// The smithy: upgrades for iron, a skill point for every multiple of 10 the power crosses, the
// weapon list, and the upgraded weapon in the hand of the next level's player.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/ui/SkillPointWindow.h"
#include "game/ui/SmithyWindow.h"
#include "tests/game_player/PlayerFixture.h"
#include "tests/game_ui/ShopFixture.h"

namespace game::test {
namespace {

class SmithyWindowTest : public ShopFixture {
 protected:
  // Opens the smithy and steps a frame, after which the goods are drawn and the first is selected.
  // Set the iron and the owned weapons before calling it.
  SmithyWindow* OpenSmithy() {
    manager->OpenSmithyWindow();
    StepFrames(1);
    return manager->smithyWindow.get();
  }
  // The entries a player can see. Entries leaves out those being destroyed, and this also leaves
  // out the inactive ones, so the same helper reads the goods or the weapons, whichever list the
  // smithy shows.
  std::vector<ShopItem*> Shown(const SmithyWindow* smithy) {
    std::vector<ShopItem*> shown;
    for (ShopItem* e : Entries(smithy->shopItemList))
      if (e->gameObject()->activeSelf()) shown.push_back(e);
    return shown;
  }
  static std::string Label(const qf::Button* button) {
    return button->gameObject()->GetComponentInChildren<qf::Text>()->text();
  }
};

TEST_F(SmithyWindowTest, ShowsTheWeaponAndDrawsFourToSixUpgradesTheFirstSelected) {
  const SmithyWindow* smithy = OpenSmithy();
  EXPECT_EQ(TextOf(smithy->HPTxt.get()), "生命值：100 / 100");
  EXPECT_EQ(TextOf(smithy->AttackTxt.get()), "攻击力：20");
  EXPECT_EQ(TextOf(smithy->IronCountTxt.get()), "铁块：100");
  EXPECT_EQ(smithy->weaponIcon->sprite(), "Texture/Prop/Knife1");
  const std::vector<ShopItem*> goods = Shown(smithy);
  ASSERT_GE(goods.size(), 4u);
  ASSERT_LE(goods.size(), 6u);
  ASSERT_EQ(smithy->goodsDatas.size(), goods.size());
  // Attack gained and its price in iron, which is 40 for each point: 2 costs 80, 4 costs 160 and 8
  // costs 320.
  const std::map<int, int> priceOf{{2, 80}, {4, 160}, {8, 320}};
  for (size_t i = 0; i < goods.size(); ++i) {
    ASSERT_TRUE(priceOf.contains(goods[i]->intValue)) << goods[i]->intValue;
    EXPECT_EQ(goods[i]->prise, priceOf.at(goods[i]->intValue));
    EXPECT_EQ(TextOf(goods[i]->PriseText.get()), std::to_string(goods[i]->prise));
    // goodsDatas and the shown entries run in parallel, so index i means the same good in both.
    EXPECT_EQ(smithy->goodsDatas[i].intValue, goods[i]->intValue);
    EXPECT_EQ(smithy->goodsDatas[i].prise, goods[i]->prise);
  }
  EXPECT_EQ(smithy->checkItem.get(), goods.front());
  EXPECT_EQ(TextOf(smithy->ItemTipText.get()), "增加" + std::to_string(goods.front()->intValue) + "武器攻击力");
}

TEST_F(SmithyWindowTest, UpgradesComeSevenInTenCheapTwoInTenMiddleOneInTenDear) {
  std::map<int, int> kinds;
  std::map<size_t, int> counts;
  int total = 0;
  // With 4 to 6 goods at each opening, 120 openings give between 480 and 720 draws. The shares are
  // taken over all of them together, and the tolerances leave room for chance.
  for (int opening = 0; opening < 120; ++opening) {
    const SmithyWindow* smithy = OpenSmithy();
    ++counts[smithy->goodsDatas.size()];
    for (const ShopItemData& g : smithy->goodsDatas) {
      ++kinds[g.intValue];
      ++total;
    }
    // The window goes before the next round, so that each opening draws its goods anew.
    scene().Destroy(smithy->gameObject());
    StepFrames(1);
  }
  EXPECT_EQ(counts.size(), 3u) << "4, 5 and 6 goods";
  EXPECT_NEAR(static_cast<double>(kinds[2]) / total, 0.7, 0.06);
  EXPECT_NEAR(static_cast<double>(kinds[4]) / total, 0.2, 0.05);
  EXPECT_NEAR(static_cast<double>(kinds[8]) / total, 0.1, 0.04);
}

TEST_F(SmithyWindowTest, BuyingPaysIronRaisesThePowerForTheRestOfTheGameAndTheGoodGoes) {
  // Enough for the dearest good at 320, so the purchase goes through whichever one was drawn
  // first.
  profile().bag[2] = 1000;
  SmithyWindow* smithy = OpenSmithy();
  ShopItem* good = Shown(smithy).front();
  // Gain and price are copied before the click, because the bought entry is gone afterwards.
  const int gain = good->intValue;
  const int price = good->prise;
  const size_t goods = smithy->goodsDatas.size();

  Click(smithy->BuyBtn.get());

  EXPECT_EQ(LinesEqual("购买成功"), 1u);
  EXPECT_EQ(profile().bag.at(2), 1000 - price);
  EXPECT_EQ(TextOf(smithy->IronCountTxt.get()), "铁块：" + std::to_string(1000 - price));
  EXPECT_EQ(smithy->weaponData->power, 20 + gain);
  EXPECT_EQ(TextOf(smithy->AttackTxt.get()), "攻击力：" + std::to_string(20 + gain));
  EXPECT_EQ(gm().GetWeaponData(10)->power, 20 + gain) << "the game's record of the weapon";
  EXPECT_EQ(smithy->goodsDatas.size(), goods - 1);
  EXPECT_EQ(Shown(smithy).size(), goods - 1);
  // The bought good was the selected one, and no other is selected in its place.
  EXPECT_FALSE(smithy->checkItem);
}

TEST_F(SmithyWindowTest, TooLittleIronSaysSoAndNothingChanges) {
  // One less than the cheapest price of 80, so the first good is out of reach whatever was drawn.
  profile().bag[2] = 79;
  SmithyWindow* smithy = OpenSmithy();
  const size_t goods = smithy->goodsDatas.size();
  Click(smithy->BuyBtn.get());
  EXPECT_EQ(Message(), "铁块数量不够");
  EXPECT_EQ(LinesEqual("铁块数量不够"), 1u);
  EXPECT_EQ(profile().bag.at(2), 79);
  EXPECT_EQ(smithy->weaponData->power, 20);
  EXPECT_EQ(smithy->goodsDatas.size(), goods);
  EXPECT_FALSE(gm().weaponDataCacheDic.contains(10)) << "nothing upgraded, nothing kept";
}

// The weapon's power before the upgrade, the attack it adds, and the skill points expected from
// it.
struct CrossingCase {
  int power;
  int gain;
  int points;  // skill points gained
};

class SkillPointCrossingTest : public SmithyWindowTest, public ::testing::WithParamInterface<CrossingCase> {};

TEST_P(SkillPointCrossingTest, AnUpgradeThatCrossesAMultipleOfTenGrantsASkillPoint) {
  SmithyWindow* smithy = OpenSmithy();
  // The power is set by hand and AddWeaponAttack called directly, so neither the drawn goods nor
  // the iron have a say in the result.
  smithy->weaponData->power = GetParam().power;
  // The points are compared as a difference, which keeps the cases independent of how many the
  // profile starts with.
  const int points = profile().skillPoints;
  smithy->AddWeaponAttack(GetParam().gain);
  EXPECT_EQ(profile().skillPoints - points, GetParam().points);
  EXPECT_EQ(Message(), GetParam().points ? "获得1技能点" : "");
  EXPECT_EQ(smithy->weaponData->power, GetParam().power + GetParam().gain);
}

INSTANTIATE_TEST_SUITE_P(Powers, SkillPointCrossingTest,
                         ::testing::Values(CrossingCase{18, 4, 1}, CrossingCase{12, 4, 0}, CrossingCase{16, 4, 1},
                                           CrossingCase{28, 2, 1}, CrossingCase{20, 8, 0}, CrossingCase{29, 8, 1}),
                         [](const auto& info) {
                           // Makes names such as From18By4, which stay unique because no two cases
                           // share both numbers.
                           return "From" + std::to_string(info.param.power) + "By" + std::to_string(info.param.gain);
                         });

TEST_F(SmithyWindowTest, TheWeaponListChoosesTheWeaponWorkedOnAndTheGoodsComeBack) {
  // Weapon 12 is put both in the bag and among the existing weapons before the smithy opens, so
  // that the list has a second weapon besides 10.
  profile().bag[12] = 1;
  gm().existingWeapon = {10, 12};
  profile().bag[2] = 1000;
  SmithyWindow* smithy = OpenSmithy();
  // A copy, held against the goods shown after the visit to the weapon list: they have to come
  // back unchanged and not be drawn again.
  const std::vector<ShopItemData> goods = smithy->goodsDatas;

  Click(smithy->ChangeWeaponBtn.get());
  EXPECT_TRUE(smithy->isChangeWeapon);
  EXPECT_EQ(TextOf(smithy->ChangeWeaponTxt.get()), "商品界面");
  EXPECT_EQ(TextOf(smithy->BuyText.get()), "更换");
  std::vector<ShopItem*> weapons = Shown(smithy);
  ASSERT_EQ(Ids(weapons), (std::vector<int>{10, 12}));
  EXPECT_EQ(weapons[1]->iconImg->sprite(), "Texture/Prop/Knife3");
  Click(weapons[0]);
  EXPECT_FALSE(smithy->BuyBtn->gameObject()->activeSelf()) << "the weapon worked on already";
  Click(weapons[1]);
  ASSERT_TRUE(smithy->BuyBtn->gameObject()->activeSelf());
  // The same button serves both lists: here it changes the weapon worked on, and with the goods
  // shown it buys.
  Click(smithy->BuyBtn.get());
  EXPECT_EQ(LinesEqual("更换"), 1u);
  EXPECT_EQ(smithy->weaponData->ID, 12);
  EXPECT_EQ(TextOf(smithy->AttackTxt.get()), "攻击力：40");
  EXPECT_EQ(smithy->weaponIcon->sprite(), "Texture/Prop/Knife3");
  EXPECT_EQ(profile().weaponsID, 10) << "the weapon in hand changes in battle";

  Click(smithy->ChangeWeaponBtn.get());
  EXPECT_FALSE(smithy->isChangeWeapon);
  EXPECT_EQ(TextOf(smithy->ChangeWeaponTxt.get()), "更换武器");
  EXPECT_EQ(TextOf(smithy->BuyText.get()), "购买");
  EXPECT_TRUE(smithy->BuyBtn->gameObject()->activeSelf());
  const std::vector<ShopItem*> shown = Shown(smithy);
  ASSERT_EQ(shown.size(), goods.size());
  for (size_t i = 0; i < goods.size(); ++i) {
    EXPECT_EQ(shown[i]->intValue, goods[i].intValue);
    EXPECT_EQ(TextOf(shown[i]->PriseText.get()), std::to_string(goods[i].prise));
  }
  // A good is selected again after the return, and its purchase goes to the weapon now worked on:
  // 12 rises from 40 by the gain, while 10 keeps its 20.
  Click(shown[0]);
  EXPECT_EQ(TextOf(smithy->ItemTipText.get()), "增加" + std::to_string(goods[0].intValue) + "武器攻击力");
  Click(smithy->BuyBtn.get());
  EXPECT_EQ(gm().GetWeaponData(12)->power, 40 + goods[0].intValue) << "the chosen weapon is upgraded";
  EXPECT_EQ(gm().GetWeaponData(10)->power, 20);
}

TEST_F(SmithyWindowTest, LeadsToTheSkillsOverItAndOnToThePrepareWindow) {
  SmithyWindow* smithy = OpenSmithy();
  Click(smithy->SkillPointWindowBtn.get());
  EXPECT_EQ(OpenWindows(), (std::vector<std::string>{"SmithyWindow", "SkillPointWindow"}));
  // The skill window lies over the smithy, so it is closed first; the smithy underneath is still
  // open and its own close button leads on.
  Click(manager->skillPointWindow->CloseButton.get());
  Click(smithy->CloseBtn.get());
  EXPECT_EQ(OpenWindows(), std::vector<std::string>{"PrepareWindow"});
}

// The next level's player takes the weapon as the smithy left it.
class UpgradedWeaponTest : public PlayerFixture {
 protected:
  // Init here and ResetInit in the destructor belong together, so each test leaves the game
  // manager reset for the next.
  UpgradedWeaponTest() { gm().Init(); }
  ~UpgradedWeaponTest() override { gm().ResetInit(); }
};

TEST_F(UpgradedWeaponTest, ThePlayerOfTheNextLevelStrikesWithTheUpgradedPower) {
  gm().GetCharacterData()->bag[2] = 1000;
  manager->OpenSmithyWindow();
  StepFrames(1);
  SmithyWindow* smithy = manager->smithyWindow.get();
  // Read before buying, since the bought good leaves goodsDatas. OnBuy then takes the first good,
  // which is selected on opening, and 1000 iron covers any price.
  const int gain = smithy->goodsDatas.front().intValue;
  smithy->OnBuy();
  // The smithy is gone before the player is made, so the raised power has to come from what the
  // game kept and not from the window.
  scene().Destroy(smithy->gameObject());
  StepFrames(1);

  PlayerO* next = MakePlayer(10);
  // The player's own attack plus the weapon's power, which is its original 20 and the gain just
  // bought.
  EXPECT_EQ(next->sumAttack, next->attack + 20 + gain);
}

}  // namespace
}  // namespace game::test
