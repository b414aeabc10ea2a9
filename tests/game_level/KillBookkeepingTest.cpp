// What a death brings in a level: merit by kind, a drop from the kind's table (announced first for
// bosses and named characters, so that a listener may raise it), the kill counted with its kind,
// a team's end announced once, the win a second after the last boss, inner energy half the time,
// and the friends' and bystanders' books.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/EventCenter.h"
#include "game/level/KillBookkeeping.h"
#include "game/ui/ClearingWindow.h"
#include "tests/game_level/LevelFixture.h"

namespace game::test {
namespace {

// A drop table that always draws one item.
AwardData Always(int id, int count) {
  // The three lists run in parallel by index. Entry 0 has no chance and entry 1 has all of it, so
  // Always(1, 11) pays 11 of item 1 whatever the random draw.
  AwardData table;
  table.AwardIDs = {0, id};
  table.probabilities = {0.0, 100.0};
  table.counts = {0, count};
  return table;
}

constexpr int kCoins = 1, kIron = 2;

// Deaths are simulated by broadcasting the killed event for a living character, without a fight.
// The tests then compare the game manager's lists, counters, bag and windows before and after.
// Only what follows a death is exercised, and a character's kind, team or list can be changed
// beforehand to reach a particular case.
class KillBookkeepingTest : public LevelFixture {
 protected:
  KillBookkeepingTest() {
    StartLevel(0, 0, 3);
    // The named ones' table pays coins, the others' iron, so a drop tells which table it came from.
    gm().popUpAwardDataArr = {Always(kCoins, 11), Always(kIron, 7)};
  }
  // The type is given explicitly so that an EnemyC pointer goes out as the Character pointer the
  // event carries. The results are read straight after this returns, without stepping a frame.
  void Kill(Character* c) { EventCenter::Broadcast<Character*>(EventName::killed, c); }
  int Bag(int id) { return gm().characterDataCache->bag[id]; }
  // Takes a character off the enemy list, so that the test can file it elsewhere.
  void Remove(Character* c) { std::erase(gm().enemyCharacterList, qf::Ref<Character>(c)); }
  // Needs at least one boss in the list. A killed boss leaves the list, so a later call gives the
  // next one or has nothing to return.
  EnemyC* Boss() { return gm().bossList.front().get(); }
};

TEST_F(KillBookkeepingTest, MeritAndTheDropTableFollowTheKindAndTheKillIsCountedWithIt) {
  struct Case {
    CharacterKind kind;
    int merit;
    int coins, iron;  // what the drop paid
    int announced;    // dropTreasures broadcasts
  };
  // Only the character kind draws from the first table, which pays 11 coins, and announces its
  // drop. The other three draw from the second, which pays 7 iron, without an announcement. Merit
  // rises from 80 to 240.
  const Case cases[] = {{CharacterKind::normal, 80, 0, 7, 0},
                        {CharacterKind::captain, 160, 0, 7, 0},
                        {CharacterKind::elite, 160, 0, 7, 0},
                        {CharacterKind::character, 240, 11, 0, 1}};
  int announced = 0;
  const CallBack<AwardInfo*> onDrop([&announced](AwardInfo*) { ++announced; });
  EventCenter::AddListener(EventName::dropTreasures, onDrop);
  std::vector<EnemyC*> victims;
  for (EnemyC* e : Characters<EnemyC>())
    if (e->characterKind != CharacterKind::boss && victims.size() < std::size(cases)) victims.push_back(e);
  ASSERT_EQ(victims.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(static_cast<int>(c.kind));
    // Any enemy but the boss can stand in for a kind, since the kind is set just before the kill
    // and the bookkeeping goes by its value at that moment.
    victims[i]->characterKind = c.kind;
    // Bag, merit and notices carry over from one case to the next, so each case checks differences
    // from these readings.
    const int merit = gm().contribution, coins = Bag(kCoins), iron = Bag(kIron),
              notices = static_cast<int>(windows()->levelItemList.size());
    announced = 0;
    Kill(victims[i]);
    EXPECT_EQ(gm().contribution - merit, c.merit);
    EXPECT_EQ(Bag(kCoins) - coins, c.coins);
    EXPECT_EQ(Bag(kIron) - iron, c.iron);
    EXPECT_EQ(announced, c.announced);
    EXPECT_EQ(static_cast<int>(windows()->levelItemList.size()), notices + 1) << "every drop shows its notice";
    EXPECT_EQ(gm().killedEnemyList.back().characterKind, c.kind);
    // The kill counter is not reset between cases, so it must equal the number of victims so far.
    EXPECT_EQ(gm().playerKillCount, static_cast<int>(i) + 1);
    EXPECT_EQ(
        std::count(gm().enemyCharacterList.begin(), gm().enemyCharacterList.end(), qf::Ref<Character>(victims[i])), 0);
  }
  EventCenter::RemoveListener(EventName::dropTreasures, onDrop);
  // A second death of the same enemy counts nothing more.
  const int merit = gm().contribution;
  Kill(victims[0]);
  EXPECT_EQ(gm().contribution, merit);
  EXPECT_EQ(gm().playerKillCount, static_cast<int>(std::size(cases)));
}

TEST_F(KillBookkeepingTest, ABossesDropIsAnnouncedBeforeItIsPaidAndAListenerMayRaiseIt) {
  // The listener gets a pointer to the award itself. The table would pay 11 coins, so 99 in the
  // bag shows that the change was made before paying.
  const CallBack<AwardInfo*> raise([](AwardInfo* award) { award->count = 99; });
  EventCenter::AddListener(EventName::dropTreasures, raise);
  const int coins = Bag(kCoins);
  Kill(Boss());
  EventCenter::RemoveListener(EventName::dropTreasures, raise);
  EXPECT_EQ(Bag(kCoins) - coins, 99);
  ASSERT_FALSE(windows()->levelItemList.empty());
  EXPECT_EQ(windows()->levelItemList.back().count, 99) << "the notice shows what was paid";
  // No enemy has been killed before in this level, so the total is the boss's own merit.
  EXPECT_EQ(gm().contribution, 300);
  EXPECT_TRUE(logs.Contains("Boss被击杀从Boss列表中移除 bossCount: 0"));
  EXPECT_TRUE(logs.Contains("铜钱 ID: 1 IsLong: false"));
}

TEST_F(KillBookkeepingTest, TheLastBossWinsTheLevelOneSecondLater) {
  Kill(Boss());
  EXPECT_TRUE(player()->isDead()) << "nothing hurts the player any more";
  // Together with the 12 frames below this makes 66 frames, or 1.1 s. The win must therefore fall
  // between 0.9 and 1.1 s after the kill.
  StepFrames(54);  // 0.9 s
  EXPECT_FALSE(windows()->clearingWindow);
  EXPECT_EQ(gm().winCount, 0);
  StepFrames(12);
  EXPECT_TRUE(windows()->clearingWindow) << "the victory settlement";
  EXPECT_EQ(gm().winCount, 1);
  // The win also clears the level, so pointers to its characters should not be used after this
  // point.
  EXPECT_FALSE(gm().playerO) << "the level was cleaned up";
}

TEST_F(KillBookkeepingTest, ABossStillStandingHoldsTheWin) {
  EnemyC* second = EnemiesOfKind(CharacterKind::character).front();
  second->characterKind = CharacterKind::boss;
  // Appended at the back, so Boss() still returns the level's original boss for the first kill.
  gm().bossList.emplace_back(second);
  Kill(Boss());
  // At 1.5 s this is well past the one-second delay, so a win wrongly started by the first boss
  // would show by now.
  StepFrames(90);
  EXPECT_FALSE(windows()->clearingWindow);
  EXPECT_FALSE(player()->isDead());
  Kill(second);
  StepFrames(66);
  EXPECT_TRUE(windows()->clearingWindow);
  EXPECT_EQ(gm().winCount, 1);
}

TEST_F(KillBookkeepingTest, ALevelEndedBeforeItsWinWinsNothing) {
  Kill(Boss());
  // A third of a second in, the win is still pending when the level is replaced. The 90 frames
  // after the change then carry the test past the moment it was due.
  StepFrames(20);
  StartLevel(1, 0, 4);  // the level is left for another before the win
  StepFrames(90);
  EXPECT_FALSE(windows()->clearingWindow);
  EXPECT_EQ(gm().winCount, 0);
  // The log line shows that the delayed win did come due and was dropped because its level had
  // ended.
  EXPECT_TRUE(logs.Contains("GM.OnKill: the level ended before its win"));
  EXPECT_TRUE(gm().playerO) << "the new level goes on";
}

TEST_F(KillBookkeepingTest, TheLastMemberOfATeamAnnouncesItsEndOnce) {
  // The largest normal team of the level.
  std::size_t team = 1;
  // Team 0 is the boss's and is left out. On a tie the lower index stays.
  for (std::size_t t = 1; t < gm().enemyTeamDataList.size(); ++t)
    if (gm().enemyTeamDataList[t].enemyCount > gm().enemyTeamDataList[team].enemyCount) team = t;
  std::vector<EnemyC*> members;
  for (EnemyC* e : Characters<EnemyC>())
    if (e->teamID == static_cast<int>(team)) members.push_back(e);
  ASSERT_EQ(static_cast<int>(members.size()), gm().enemyTeamDataList[team].enemyCount);
  ASSERT_GE(members.size(), 2u);
  std::vector<int> dead;
  const CallBack<int> onTeamDead([&dead](int id) { dead.push_back(id); });
  EventCenter::AddListener(EventName::enemyTeamDead, onTeamDead);
  // Leaves the last member standing. Adding to i rather than subtracting from the unsigned size
  // keeps the condition right for an empty list too.
  for (std::size_t i = 0; i + 1 < members.size(); ++i) Kill(members[i]);
  EXPECT_TRUE(dead.empty());
  EXPECT_EQ(gm().enemyTeamDataList[team].enemyCount, 1);
  Kill(members.back());
  EXPECT_EQ(dead, (std::vector<int>{static_cast<int>(team)}));
  // A repeated death of the last member must not announce the team again or count it down further.
  Kill(members.back());
  EXPECT_EQ(dead.size(), 1u);
  EventCenter::RemoveListener(EventName::enemyTeamDead, onTeamDead);
}

TEST_F(KillBookkeepingTest, FriendsLeaveTheirListAndBystandersCountDownTheirEventTeam) {
  Character* friendly = EnemiesOfKind(CharacterKind::normal)[0];
  Remove(friendly);
  gm().friendCharacterList.emplace_back(friendly);
  // Both are fetched before either is taken off the enemy list, so they are sure to be two
  // different characters.
  Character* first = EnemiesOfKind(CharacterKind::normal)[1];
  Character* second = EnemiesOfKind(CharacterKind::normal)[2];
  for (Character* c : {first, second}) {
    Remove(c);
    // For a bystander the team number points into the event team list, where the single entry set
    // up below has index 0 and two members.
    c->teamID = 0;
    gm().neutralityCharacterList.emplace_back(c);
  }
  CharacterTeamData eventTeam;
  eventTeam.enemyCount = 2;
  gm().eventCharacterTeamDataList = {eventTeam};
  std::vector<int> dead;
  const CallBack<int> onTeamDead([&dead](int id) { dead.push_back(id); });
  EventCenter::AddListener(EventName::eventCharacterTeamDead, onTeamDead);

  const std::size_t friends = gm().friendCharacterList.size();
  Kill(friendly);
  EXPECT_EQ(gm().friendCharacterList.size(), friends - 1);
  Kill(first);
  EXPECT_TRUE(dead.empty());
  EXPECT_EQ(gm().eventCharacterTeamDataList[0].enemyCount, 1);
  Kill(second);
  EXPECT_EQ(dead, (std::vector<int>{0}));
  EXPECT_TRUE(gm().neutralityCharacterList.empty());
  EXPECT_EQ(gm().contribution, 0) << "only enemies earn merit";
  EXPECT_EQ(gm().playerKillCount, 0);
  EventCenter::RemoveListener(EventName::eventCharacterTeamDead, onTeamDead);
}

TEST_F(KillBookkeepingTest, AKillWhoseTeamIsNotInTheListIsADataError) {
  EnemyC* enemy = EnemiesOfKind(CharacterKind::normal)[0];
  // No team has this number. The exception has to travel out through the broadcast to the caller,
  // so a bad team number is not passed over silently.
  enemy->teamID = 99;
  EXPECT_THROW(Kill(enemy), std::logic_error);
}

TEST_F(KillBookkeepingTest, AboutHalfTheKillsGiveThePlayerInnerEnergy) {
  player()->ZhenQiMix = 1000;
  // Starting from 0 makes the value after the loop the whole gain from these kills.
  player()->ZhenQi = 0;
  int kills = 0;
  for (EnemyC* e : Characters<EnemyC>()) {
    // The boss is left out because killing the last one sets off the win.
    if (e->characterKind == CharacterKind::boss) continue;
    Kill(e);
    ++kills;
  }
  // With very few kills the bounds below would say nothing: 4 kills would allow 0 to 4. With 14
  // they are 2 and 12.
  ASSERT_GE(kills, 14);
  EXPECT_GE(player()->ZhenQi, kills / 5);
  // The band is wide on purpose, since the gain is drawn at random. For 20 kills it accepts 4 to
  // 16, which still rules out a gain on none or all of them.
  EXPECT_LE(player()->ZhenQi, kills - kills / 5);
}

}  // namespace
}  // namespace game::test
