// Awards paid into the profile, the skill catalogue's actions and the props chosen for a level.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/core/EventCenter.h"
#include "game/core/ExecuteRecover.h"
#include "game/core/LevelAwards.h"
#include "game/core/PropClassRegistry.h"
#include "tests/game_core/GMFixture.h"

namespace game {
namespace {

// The catalogue's actions record what they were asked to do.
struct RecordingAwards : LevelAwards {
  // Not owned. It points at the fixture's list, so that list must outlive every closure handed out
  // by PropAction.
  std::vector<std::string>* calls;
  explicit RecordingAwards(std::vector<std::string>* c) : calls(c) {}
  void OnKill(GM&, Character*) override {}
  // An item with an empty action name yields an empty function, so callers have to test it before
  // calling. Otherwise the closure holds its own copy of the name and stays valid after the item
  // is gone. Item 3 has the action "恢复,60", and a call with 2 records "恢复 2": the part after the
  // comma does not reach the record.
  std::function<void(int)> PropAction(const PropData& prop) override {
    if (prop.ActionName().empty()) return {};
    return [calls = calls, name = prop.ActionName()](int n) { calls->push_back(name + " " + std::to_string(n)); };
  }
};

// Each entry is there for one path. Items 1 and 3 are not long-lasting and act at once, 10 and 11
// are weapons, 21 is a lasting item for the bag, 30 and 31 have no action and are started as
// props, and 36 names a class that nobody registers here.
constexpr const char* kCatalogue = R"([
  {"id": "1", "name": "铜钱", "sprite": "TongQian", "action": "铜钱", "isLong": "false"},
  {"id": "3", "name": "金疮药", "sprite": "JinChuangYao", "action": "恢复,60", "isLong": "false"},
  {"id": "10", "name": "青锋剑", "sprite": "Knife1", "action": "更换武器,10", "isLong": "true"},
  {"id": "11", "name": "寒铁刀", "sprite": "Knife2", "action": "更换武器,11", "isLong": "true"},
  {"id": "21", "name": "虎威符", "sprite": "Dagger", "action": "攻击力翻倍", "isLong": "true"},
  {"id": "30", "name": "白虎丹", "sprite": "BaiHuDan", "action": "", "isLong": "true"},
  {"id": "31", "name": "青龙丹", "sprite": "QingLongDan", "action": "", "isLong": "true"},
  {"id": "36", "name": "藏宝图", "sprite": "NoSuchClass", "action": "", "isLong": "true"}
])";

// Makes a weighted draw predictable: index 0 has weight 0 and index 1 has all 100, so the result
// is the given id and count. Tests read the expected id back from AwardIDs[1].
AwardData OnlyChoice(int id, int count) {
  AwardData table;
  table.AwardIDs = {0, id};
  table.probabilities = {0.0, 100.0};
  table.counts = {0, count};
  return table;
}

// Starts a game with kCatalogue and the recording awards in place, so tests can compare what the
// manager ran with what it stored. Derived fixtures inherit the started game.
class GMAwardsTest : public test::GMFixture {
 protected:
  GMAwardsTest() {
    WriteResource("Json/PropConfig.json", kCatalogue);
    // Has to come before the first gm() call, which would otherwise register the base fixture's
    // NoAwards as the LevelAwards provider.
    provideAwards = false;
    gm().providers.Install<LevelAwards>(std::make_unique<RecordingAwards>(&actions));
    gm().Init();
  }
  // The body runs before any member is destroyed, so the action list and the window recorder still
  // exist while the manager resets.
  ~GMAwardsTest() override { gm().ResetInit(); }
  // A reference to the manager's live profile, not a copy: tests change the game through it, and
  // must copy a map first if they want to compare it later.
  CharacterData& profile() { return *gm().characterDataCache; }

  std::vector<std::string> actions;
};

TEST_F(GMAwardsTest, ARandomAwardActsOrGoesIntoTheBagAndShowsItsNotice) {
  // The actions and weapons are the complete lists expected after the payment, while bagChanges
  // holds only what is added to the bag as it was before.
  struct Case {
    const char* name;
    AwardData table;
    std::vector<std::string> actions;
    std::map<int, int> bagChanges;
    std::vector<int> weapons;
  };
  // Coins show no bag change because the recording action only notes the call. Weapon 10 is the
  // one on hand at the start, so drawing it again must not list it twice, while 11 is new and
  // joins both places.
  const Case cases[] = {
      {"used at once", OnlyChoice(3, 2), {"恢复 2"}, {}, {10}},
      {"coins act on the bag through their action", OnlyChoice(1, 150), {"铜钱 150"}, {}, {10}},
      {"a lasting item goes into the bag", OnlyChoice(21, 1), {}, {{21, 1}}, {10}},
      {"a weapon not on hand joins the weapons and the bag", OnlyChoice(11, 1), {}, {{11, 1}}, {10, 11}},
      {"a weapon on hand again goes into the bag", OnlyChoice(10, 1), {}, {{10, 1}}, {10}},
  };
  for (const Case& c : cases) {
    // Both records grow with every payment, and the checks below compare whole lists, so each case
    // has to start from empty ones.
    actions.clear();
    windows.calls.clear();
    // Copies, because the payment changes the originals and the end of the loop puts these values
    // back.
    const std::map<int, int> bag = profile().bag;
    const std::vector<int> weapons = gm().existingWeapon;
    const std::optional<AwardInfo> paid = gm().GetRandomAward(c.table);
    ASSERT_TRUE(paid) << c.name;
    EXPECT_EQ(paid->id, c.table.AwardIDs[1]);
    EXPECT_EQ(actions, c.actions) << c.name;
    std::map<int, int> expectedBag = bag;
    // The index operator creates a missing id at 0 before adding, so an item new to the bag, such
    // as 21, is expected with a count of 1.
    for (const auto& [id, n] : c.bagChanges) expectedBag[id] += n;
    EXPECT_EQ(profile().bag, expectedBag) << c.name;
    EXPECT_EQ(gm().existingWeapon, c.weapons) << c.name;
    EXPECT_EQ(windows.With("tip "), std::vector<std::string>{std::to_string(paid->id)}) << c.name;
    // Keeps the cases independent. Without this, weapon 11 from the fourth case would still be on
    // hand in the fifth, which expects only weapon 10.
    profile().bag = bag;
    gm().existingWeapon = weapons;
  }
}

// The entry drawn has id 0 but a count of 5, so it is the id that marks an empty draw, whatever
// the count says.
TEST_F(GMAwardsTest, AnEmptyDrawPaysNothingAndShowsNoNotice) {
  AwardData nothing = OnlyChoice(0, 5);
  nothing.AwardIDs = {0, 0};
  const std::map<int, int> bag = profile().bag;
  EXPECT_FALSE(gm().GetRandomAward(nothing));
  EXPECT_TRUE(actions.empty());
  EXPECT_EQ(profile().bag, bag);
  EXPECT_TRUE(windows.With("tip ").empty());
}

// Unlike the random draw, which puts weapon 11 away without running anything, GetAward runs the
// action of a weapon as well as adding it.
TEST_F(GMAwardsTest, GetAwardRunsTheItemsActionAndAddsAWeaponNotOnHand) {
  gm().GetAward(AwardInfo{1, 2300});
  EXPECT_EQ(actions, std::vector<std::string>{"铜钱 2300"});
  // Compared as a whole list, so this has to stay before the second award, which may add a notice
  // of its own.
  EXPECT_EQ(windows.With("tip "), std::vector<std::string>{"1"});
  gm().GetAward(AwardInfo{11, 1});
  EXPECT_EQ(actions.back(), "更换武器 1");
  EXPECT_EQ(gm().existingWeapon, (std::vector<int>{10, 11}));
  EXPECT_EQ(profile().bag[11], 1) << "kept by the next save";
  EXPECT_THROW(gm().GetAward(AwardInfo{99, 1}), std::logic_error) << "an item the catalogue lacks is a data error";
}

// Both a missing award and id 0 must leave the bag as it was. The later ids 2 and 42 are absent
// from kCatalogue, so putting goods in the bag needs no catalogue entry.
TEST_F(GMAwardsTest, GoodsGoIntoTheBagButNothingAndEmptyItemsDoNot) {
  const std::map<int, int> bag = profile().bag;
  gm().GetGoodsInBag(std::nullopt);
  gm().GetGoodsInBag(AwardInfo{0, 4});
  EXPECT_EQ(profile().bag, bag);
  EXPECT_TRUE(logs.Contains("id==0空物品不进背包"));
  gm().GetGoodsInBag(AwardInfo{2, 30});
  gm().GetGoodsInBag(AwardInfo{42, 1});
  // Reads the earlier amount from the copy with at(), which throws if id 2 was not in the bag.
  // This is the top-up case, and 42 is the new entry.
  EXPECT_EQ(profile().bag[2], bag.at(2) + 30);
  EXPECT_EQ(profile().bag[42], 1);
}

// The report carries the catalogue name without a count, so the two calls leave identical lines
// although they add 1 and 2.
TEST_F(GMAwardsTest, PropsOfAnEventAreOwnedAndReported) {
  gm().GetPropInCharacterData(AwardInfo{30, 1});
  gm().GetPropInCharacterData(AwardInfo{30, 2});
  EXPECT_EQ(profile().ownedPropDic[30], 3);
  EXPECT_EQ(windows.With("report "), (std::vector<std::string>{"获得道具 白虎丹", "获得道具 白虎丹"}));
}

// A prop that records its start and joins the props in use, as the props do.
struct RecordingProp : PropBase, std::enable_shared_from_this<RecordingProp> {
  // Shared by all instances because the registered factories pass only a name. It must point at a
  // live list before any Init runs, since Init writes through it unchecked.
  static inline std::vector<std::string>* calls = nullptr;
  std::string name;
  explicit RecordingProp(std::string n) : name(std::move(n)) {}
  void Init() override {
    calls->push_back("init " + name);
    // Works only for an object already held by a shared_ptr, so these props have to be made with
    // make_shared. On the stack this call would throw.
    GM::Instance()->usingPropList.push_back(shared_from_this());
  }
  void OnEnd() override {
    auto& list = GM::Instance()->usingPropList;
    // The list may hold the last reference to this prop, so no member should be used after this
    // statement.
    list.erase(std::remove(list.begin(), list.end(), shared_from_this()), list.end());
  }
};

// Adds prop classes for items 30 and 31, registered under the sprite names in kCatalogue because
// that is what UseProp looks up. Item 36 is left without a class on purpose.
class GMUsePropTest : public GMAwardsTest {
 protected:
  GMUsePropTest() {
    RecordingProp::calls = &started;
    // Runs after the base constructor has already called Init, so the class has to be looked up
    // when the prop is used.
    PropClassRegistry::Instance().Register("BaiHuDan", [] { return std::make_shared<RecordingProp>("BaiHuDan"); });
    PropClassRegistry::Instance().Register("QingLongDan",
                                           [] { return std::make_shared<RecordingProp>("QingLongDan"); });
  }
  // The registry is shared by the whole process, so names left in it would reach later tests.
  ~GMUsePropTest() override {
    PropClassRegistry::Instance().Unregister("BaiHuDan");
    PropClassRegistry::Instance().Unregister("QingLongDan");
  }
  std::vector<std::string> started;
};

// The ids are passed as 31, 30, the reverse of the map's key order, so the expected starts prove
// that the request decides the order. Stock falls by one each: 31 goes from 2 to 1 and 30 from 1
// to 0.
TEST_F(GMUsePropTest, ChosenPropsAreUsedUpCreatedByTheirPictureAndStartedInOrder) {
  profile().ownedPropDic = {{30, 1}, {31, 2}};
  gm().UseProp(std::vector<int>{31, 30});
  EXPECT_EQ(started, (std::vector<std::string>{"init QingLongDan", "init BaiHuDan"}));
  EXPECT_EQ(profile().ownedPropDic, (std::map<int, int>{{30, 0}, {31, 1}})) << "an entry used up stays at 0";
  EXPECT_EQ(gm().usingPropList.size(), 2u);
}

TEST_F(GMUsePropTest, APropWithoutAClassOrNotOwnedIsReportedAndTheOthersStillStart) {
  profile().ownedPropDic = {{30, 1}, {36, 1}};
  gm().UseProp(std::vector<int>{36, 31, 30});
  EXPECT_EQ(started, std::vector<std::string>{"init BaiHuDan"});
  EXPECT_TRUE(logs.Contains(qf::LogLevel::Error, "there is no prop class named 'NoSuchClass' (prop 36)"));
  EXPECT_TRUE(logs.Contains(qf::LogLevel::Error, "prop 31 is not owned"));
  // Item 36 is used up although no class was found for it: the count is taken even when the prop
  // cannot start.
  EXPECT_EQ(profile().ownedPropDic, (std::map<int, int>{{30, 0}, {36, 0}}));
  EXPECT_FALSE(profile().ownedPropDic.contains(31)) << "nothing is taken from a prop not owned";
}

// This overload takes finished objects. The names "a" and "b" are in neither the registry nor the
// profile, so starting them depends on no class lookup and no owned count.
TEST_F(GMUsePropTest, PropsBoughtAtTheInnAreStartedAsTheyCome) {
  gm().UseProp(std::vector<std::shared_ptr<PropBase>>{std::make_shared<RecordingProp>("a"),
                                                      std::make_shared<RecordingProp>("b")});
  EXPECT_EQ(started, (std::vector<std::string>{"init a", "init b"}));
}

struct RecordingPlayer : ExecuteRecover {
  int listening = 0;
  void AddListenerOnExecuteRecover() override { ++listening; }
};

TEST_F(GMAwardsTest, SkillActionsUnlockTheSkillAndReachThePlayer) {
  // One skill for each outcome: an action that needs the player, one that broadcasts its animation
  // name, and one with an action text that is not recognised.
  const std::string skills = R"([
    {"id": "0", "name": "嗜血", "sprite": "ShiXue", "action": "处决敌人回血", "skillKind": "0"},
    {"id": "1", "name": "旋风斩", "sprite": "XuanFengZhan", "action": "use", "skillKind": "3",
     "animationName": "XuanFeng", "consumption": "4"},
    {"id": "2", "name": "破招式", "sprite": "PoZhaoShi", "action": "other", "skillKind": "1"}
  ])";
  const std::vector<SkillData> catalogue = gm().GetAllSkillData(skills);
  ASSERT_EQ(catalogue.size(), 3u);
  EXPECT_TRUE(logs.Contains("1 旋风斩"));
  EXPECT_TRUE(logs.Contains("Sprite: Texture/Skill/XuanFengZhan"));
  EXPECT_FALSE(catalogue[2].action) << "an unknown action leaves the skill without one";

  // Without a player the skill is only unlocked.
  catalogue[0].action(1);
  EXPECT_TRUE(profile().unlockSkillIDic.at(0));
  RecordingPlayer player;
  // Declared after the player so that it is destroyed first, and the provider entry never outlives
  // the object it refers to.
  const ProviderRegistration registration = gm().providers.Register<ExecuteRecover>(player);
  // The skill is already unlocked by the first call, and the action must still reach the player.
  catalogue[0].action(1);
  EXPECT_EQ(player.listening, 1);

  std::vector<std::string> switched;
  const CallBack<std::string> onSwitch([&](std::string animation) { switched.push_back(animation); });
  EventCenter::AddListener(EventName::ChangePlayerAnimation, onSwitch);
  catalogue[1].action(1);
  // The callback holds a reference to a local vector, so it has to be removed before the test
  // returns.
  EventCenter::RemoveListener(EventName::ChangePlayerAnimation, onSwitch);
  EXPECT_TRUE(profile().unlockSkillIDic.at(1));
  EXPECT_EQ(switched, std::vector<std::string>{"XuanFeng"});
}

TEST_F(GMAwardsTest, TheGameManagersDrawsAreTheWeightedDraws) {
  EXPECT_EQ(GM::RandomForArr({0.004, 1.0}), 1);
  // With nothing to choose from the result is -1, which is no valid index, so callers must check
  // before using it.
  EXPECT_EQ(GM::RandomForArr({}), -1);
  EXPECT_EQ(GM::RandomAward(OnlyChoice(3, 2)), (AwardInfo{3, 2}));
  EXPECT_EQ(GM::RandomDifferentAwards(OnlyChoice(3, 2), 1), std::vector<AwardInfo>{(AwardInfo{3, 2})});
}

}  // namespace
}  // namespace game
