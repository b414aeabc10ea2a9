// Level loading: each record becomes its camp's character from its template, with its numbers,
// decision weights, target and opponents; the bosses' label, the leaders' sashes, the in-level
// events' characters, the battle HUD and LoadGameFinish; and the records it refuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/bt/BehaviorTree.h"
#include "engine/physics/Shapes.h"
#include "engine/render/TextMesh.h"
#include "game/combat/EnemyArcher.h"
#include "game/combat/EnemyTorchMan.h"
#include "game/combat/NeutralityO.h"
#include "game/combat/Weapon.h"
#include "game/core/EventCenter.h"
#include "game/core/GMStorage.h"
#include "game/core/PathData.h"
#include "game/events/GameEvent.h"
#include "game/hud/FightPanel.h"
#include "game/level/LoadGame.h"
#include "game/world/EnemyBehaviorTreeActionProbabilityData.h"
#include "game/world/EnemyProgression.h"
#include "tests/game_level/LevelFixture.h"

namespace game::test {
namespace {

// Feeds hand-made character records to LoadGame and inspects the characters, lists and windows
// that result. Record fills in the fields a test varies, BeginGameOnLand prepares the game and its
// ground, Load runs the loading, and Named fetches a character back by its record name; that order
// is required. Expected statistics and weights come from the same lookup functions the game
// offers, so the tests check that the right kind, wins and template reach the character, not the
// balance figures themselves. Failures of loading are expected as exceptions.
LevelCharacterIData Record(const std::string& name, CharacterCamp camp, CharacterKind kind, int team,
                           GameEventKind event = GameEventKind::none, qf::Vec3 position = qf::Vec3(45, 1, -45)) {
  LevelCharacterIData r;
  r.name = name;
  r.characterCamp = camp;
  r.characterKind = kind;
  r.teamID = team;
  r.gameEvent = event;
  r.position = position;
  return r;
}

// An in-level event that records the characters level loading hands it.
class HandOverEvent : public GameEvent {
 public:
  // The kind decides which characters loading offers to this event, so it is set at construction,
  // before the event is handed to the game.
  explicit HandOverEvent(GameEventKind kind) { gameEventKind = kind; }
  void Init() override {}
  void End() override {}
  // Names are kept instead of pointers, so the result can be compared with literal lists and stays
  // readable after the characters are gone.
  void SetEnemy(EnemyC* enemy) override { enemies.push_back(enemy->gameObject()->name); }
  void SetEventCharacter(Character* character) override { characters.push_back(character->gameObject()->name); }
  std::vector<std::string> enemies, characters;
};

// Searches the whole subtree depth first, since parts such as the sash and the label may hang
// several levels down. Null means no such part, which the label check relies on.
qf::GameObject* Below(qf::GameObject& object, const std::string& name) {
  for (qf::Transform* child : object.transform().children()) {
    if (child->gameObject()->name == name) return child->gameObject();
    if (qf::GameObject* found = Below(*child->gameObject(), name)) return found;
  }
  return nullptr;
}

// The expected weights: the template name selects the set and the wins select the row. Both steps
// matter, since two enemies at the same wins may use different sets.
EnemyBehaviorTreeActionProbabilityData Weights(const std::string& templateName, int wins) {
  return GMStorage::ResourcesJsonToObj<EnemyBehaviorTreeActionProbabilityData>(DecisionWeightPath(
      PathData::EnemyBehaviorTreeActionProbabilityData, DecisionWeightSet(templateName), DecisionWeightRow(wins)));
}

class LoadGameTest : public LevelFixture {
 protected:
  void Load(const std::vector<LevelCharacterIData>& records) { LoadGame(gm(), records); }
  // Takes the first match in creation order, so records within one test need distinct names. Null
  // if loading created no such character.
  qf::GameObject* Named(const std::string& name) {
    for (Character* c : Characters())
      if (c->gameObject()->name == name) return c->gameObject();
    return nullptr;
  }
};

TEST_F(LoadGameTest, EachRecordBecomesItsCampsCharacterWithItsNumbersListsAndTarget) {
  // Must come before the profile is touched: beginning the game sets up the character data that
  // the next line refers to.
  BeginGameOnLand(0, 5);
  // A reference into the running game, not a copy; the numbers set here are what loading reads.
  CharacterData& profile = *gm().characterDataCache;
  profile.name = "Player";
  // Current and maximum hit points differ, 77 of 120, so that swapping them or refilling the
  // player would show.
  profile.HP = 77;
  profile.mixHP = 120;
  profile.attack = 14;
  profile.defense = 3;
  profile.ZhenQiMix = 12;
  profile.ResurgenceChangeCount = 1;
  profile.alreadyResurgenceCount = 1;
  gm().audioVolume = 0.3f;
  // Leftovers as from an earlier level; loading is expected to clear the kill list and the count.
  gm().killedEnemyList.push_back(KilledEnemy{nullptr, CharacterKind::normal});
  gm().playerKillCount = 4;
  std::vector<PlayerC*> finished;
  // Captures the local vector by reference, so the listener has to be removed before the test
  // ends, which happens right after loading.
  const CallBack<PlayerC*> onFinish([&finished](PlayerC* p) { finished.push_back(p); });
  EventCenter::AddListener(EventName::LoadGameFinish, onFinish);

  // The player is deliberately not first, so a bystander is created before there is a player.
  // Boss_3 is loaded as a named character and Boss_7 as a boss, which separates what follows from
  // the kind from what follows from the template. Records without a position of their own share
  // the default one.
  Load({Record("VillageHead", CharacterCamp::neutrality, CharacterKind::normal, 0, GameEventKind::FightOvermatch),
        Record("Player", CharacterCamp::myself, CharacterKind::normal, 0, GameEventKind::none, {30, 1, -30}),
        Record("Enemy_6", CharacterCamp::enemy, CharacterKind::captain, 1),
        Record("Enemy_4", CharacterCamp::enemy, CharacterKind::normal, 1),
        Record("Boss_3", CharacterCamp::enemy, CharacterKind::character, 2),
        Record("Boss_7", CharacterCamp::enemy, CharacterKind::boss, 0),
        Record("Dog", CharacterCamp::neutrality, CharacterKind::normal, 1, GameEventKind::SaveDog)});
  EventCenter::RemoveListener(EventName::LoadGameFinish, onFinish);

  // The player: the profile's numbers, the weapon in hand, full inner energy.
  ASSERT_NE(player(), nullptr);
  EXPECT_EQ(player()->gameObject()->name, "Player");
  EXPECT_EQ(player()->gameObject()->transform().parent(), &gm().characterParent->transform());
  // The player's position differs from the records' default, so a position taken from another
  // record would be noticed.
  EXPECT_EQ(player()->transform().position(), qf::Vec3(30, 1, -30));
  EXPECT_FLOAT_EQ(player()->HP, 77);
  EXPECT_FLOAT_EQ(player()->mixHP, 120);
  EXPECT_EQ(player()->attack, 14);
  // With 14 from the profile, the sum is 14 plus the power of the weapon whose id the profile
  // holds; the base attack itself stays 14.
  EXPECT_EQ(player()->sumAttack, 14 + gm().GetWeaponData(profile.weaponsID)->power)
      << "the weapon's power adds to the profile's attack";
  EXPECT_EQ(player()->defense, 3);
  EXPECT_EQ(player()->sumDefense, 3);
  // The profile above sets just the maximum of 12; the current value has to be filled from it.
  EXPECT_EQ(player()->ZhenQi, 12);
  EXPECT_EQ(player()->ZhenQiMix, 12);
  EXPECT_EQ(player()->alreadyResurgenceCount, 1);
  EXPECT_EQ(player()->currentWeaponID, profile.weaponsID);
  EXPECT_TRUE(player()->weapon) << "the profile's weapon is in hand";
  EXPECT_EQ(player()->characterCamp, CharacterCamp::myself);

  // The enemies: statistics by kind at 5 wins, the tag, the weights of their sets at row 0.
  struct Expect {
    const char* name;
    CharacterKind kind;
  };
  // The kinds repeat those of the records above and must be kept in step with them.
  for (const Expect& e : {Expect{"Enemy_6", CharacterKind::captain}, Expect{"Enemy_4", CharacterKind::normal},
                          Expect{"Boss_3", CharacterKind::character}, Expect{"Boss_7", CharacterKind::boss}}) {
    SCOPED_TRACE(e.name);
    qf::GameObject* object = Named(e.name);
    ASSERT_NE(object, nullptr);
    auto* enemy = object->GetComponent<EnemyC>();
    ASSERT_NE(enemy, nullptr);
    // Kind and wins determine the numbers; the template's name plays no part in them.
    const EnemyStatistics s = EnemyStatisticsFor(e.kind, 5);
    EXPECT_FLOAT_EQ(enemy->HP, static_cast<float>(s.hitPoints));
    EXPECT_FLOAT_EQ(enemy->mixHP, static_cast<float>(s.hitPoints));
    EXPECT_EQ(enemy->attack, s.attack);
    // Unlike the player's, an enemy's total gets nothing added from its weapon.
    EXPECT_EQ(enemy->sumAttack, s.attack);
    EXPECT_EQ(enemy->defense, s.defense);
    EXPECT_EQ(enemy->sumDefense, s.defense) << "the defence counts in the enemy's damage";
    EXPECT_EQ(enemy->characterKind, e.kind);
    EXPECT_EQ(object->tag, "Enemy");
    // The place it was created is remembered as its initial position, here the default of Record.
    EXPECT_EQ(enemy->initialPos, qf::Vec3(45, 1, -45));
    // The volume set before loading must reach the audio source of each new enemy.
    EXPECT_FLOAT_EQ(object->GetComponent<qf::AudioSource>()->volume, 0.3f);
    auto* tree = object->GetComponent<qf::BehaviorTree>();
    const EnemyBehaviorTreeActionProbabilityData w = Weights(e.name, 5);
    // Read back from the tree, not from the loaded file, so this proves the weights arrived in the
    // variable the tree uses.
    EXPECT_EQ(*tree->GetVariableValue<std::vector<double>>("ShortDistanceProbabilityArr"),
              w.shortDistanceProbabilityArr);
    EXPECT_EQ(*tree->GetVariableValue<std::vector<double>>("LongDistanceProbabilityArr"), w.longDistanceProbabilityArr);
    EXPECT_EQ(*tree->GetVariableValue<std::vector<double>>("HurtProbabilityArr"), w.HurtProbabilityArr);
    // The target is the player's object, even for enemies of different teams.
    EXPECT_EQ(tree->GetVariableValue<qf::Ref<qf::GameObject>>("TargetEntity")->get(), player()->gameObject());
    // The player is the sole opponent: the bystanders of the same level must not appear in the
    // list.
    EXPECT_EQ(enemy->nearllyOppsizeCharacter, (std::vector<qf::Ref<Character>>{qf::Ref<Character>(player())}));
    // Only the boss wears the label; the captain and the named character lead with a sash.
    qf::GameObject* label = Below(*object, "NameText");
    // Checks absence too: Boss_3 uses a boss template but is of kind character, and so must have
    // no label.
    EXPECT_EQ(label != nullptr, e.kind == CharacterKind::boss);
    if (label) {
      const auto* text = label->GetComponent<qf::TextMesh>();
      EXPECT_EQ(text->text, "头目");
      EXPECT_EQ(text->color, qf::Vec4(1.0f, 0.24f, 0.24f, 1.0f));
      // The label hangs just above the capsule: with the boss templates' height of 2.07 it sits at
      // about 2.20.
      EXPECT_FLOAT_EQ(label->transform().localPosition().y,
                      object->GetComponent<qf::CapsuleCollider>()->height + 0.13f);
    }
    const bool leads = e.kind == CharacterKind::captain || e.kind == CharacterKind::character;
    // Enemy_6 as captain and Boss_3 as named character show the sash; Enemy_4 as a normal enemy
    // and Boss_7 as the boss do not.
    EXPECT_EQ(Below(*object, "Sash")->activeSelf(), leads);
  }
  // The class comes from the template: Enemy_6 remains a torch man although it is loaded as a
  // captain.
  EXPECT_NE(Named("Enemy_4")->GetComponent<EnemyArcher>(), nullptr);
  EXPECT_NE(Named("Enemy_6")->GetComponent<EnemyTorchMan>(), nullptr);

  // The bystanders, tagged and on the neutral list.
  for (const char* name : {"VillageHead", "Dog"}) {
    qf::GameObject* object = Named(name);
    ASSERT_NE(object, nullptr) << name;
    EXPECT_EQ(object->tag, "Neutrality");
    EXPECT_EQ(object->GetComponent<NeutralityC>()->characterCamp, CharacterCamp::neutrality);
  }
  EXPECT_EQ(Named("Dog")->GetComponent<Character>()->gameEventKind, GameEventKind::SaveDog);

  // The lists of the level, the player's opponents, the HUD and the announcement.
  const auto names = [](const std::vector<qf::Ref<Character>>& list) {
    std::vector<std::string> out;
    for (const auto& c : list) out.push_back(c->gameObject()->name);
    return out;
  };
  // Each camp's list keeps the order of the records, with the other camps' records left out.
  EXPECT_EQ(names(gm().enemyCharacterList), (std::vector<std::string>{"Enemy_6", "Enemy_4", "Boss_3", "Boss_7"}));
  EXPECT_EQ(names(gm().friendCharacterList), (std::vector<std::string>{"Player"}));
  EXPECT_EQ(names(gm().neutralityCharacterList), (std::vector<std::string>{"VillageHead", "Dog"}));
  // Boss_3 is missing here because the kind, not the name, puts an enemy on the boss list.
  ASSERT_EQ(gm().bossList.size(), 1u);
  EXPECT_EQ(gm().bossList[0]->gameObject()->name, "Boss_7");
  // The player's opponents are the complete enemy list in the same order, across the teams.
  EXPECT_EQ(names(player()->nearllyOppsizeCharacter), names(gm().enemyCharacterList));
  EXPECT_TRUE(gm().killedEnemyList.empty());
  EXPECT_EQ(gm().playerKillCount, 0);
  ASSERT_TRUE(windows()->fightPanel) << "the battle HUD is open";
  EXPECT_TRUE(player()->rocker) << "the HUD gave the player its joystick";
  // One entry means the event was sent exactly once, and with the player that was created.
  EXPECT_EQ(finished, (std::vector<PlayerC*>{player()}));

  // Once started, an enemy's maxima are the hit points it was given.
  StepFrames(1);
  EnemyC* boss = Named("Boss_7")->GetComponent<EnemyC>();
  EXPECT_FLOAT_EQ(boss->mixHP, static_cast<float>(EnemyStatisticsFor(CharacterKind::boss, 5).hitPoints));
  EXPECT_FLOAT_EQ(boss->mixBalance, boss->mixHP);
}

TEST_F(LoadGameTest, EventCharactersGoToTheEventsOfTheirKindThatTakeThem) {
  BeginGameOnLand(0);
  // Two lists of the same events: this one gives the test access to what was recorded, the other
  // has the element type SetGameEventArr takes. A vector of derived pointers does not convert to a
  // vector of base pointers.
  std::vector<std::shared_ptr<HandOverEvent>> events;
  std::vector<std::shared_ptr<GameEventBase>> bases;
  // The order fixes the index: entry i of the expected results below belongs to the i-th kind
  // here.
  for (GameEventKind kind :
       {GameEventKind::SaveDoctor, GameEventKind::ChasePlayer, GameEventKind::SaveDog, GameEventKind::ShanZeiElite,
        GameEventKind::GetProp, GameEventKind::protectVillage, GameEventKind::DespoiTtreasury}) {
    events.push_back(std::make_shared<HandOverEvent>(kind));
    bases.push_back(events.back());
  }
  // Set before loading, since the characters are handed over while loading runs.
  gm().SetGameEventArr(bases);
  Load({Record("Player", CharacterCamp::myself, CharacterKind::normal, 0),
        Record("Enemy_1", CharacterCamp::enemy, CharacterKind::captain, 0, GameEventKind::none),
        Record("Enemy_2", CharacterCamp::enemy, CharacterKind::captain, 0, GameEventKind::SaveDoctor),
        Record("Enemy_3", CharacterCamp::enemy, CharacterKind::captain, 0, GameEventKind::ChasePlayer),
        Record("Enemy_5", CharacterCamp::enemy, CharacterKind::captain, 0, GameEventKind::GetProp),
        Record("Boss_1", CharacterCamp::enemy, CharacterKind::character, 0, GameEventKind::DespoiTtreasury),
        Record("Doctor", CharacterCamp::neutrality, CharacterKind::normal, 0, GameEventKind::SaveDoctor),
        Record("Passerby", CharacterCamp::neutrality, CharacterKind::normal, 0, GameEventKind::ChasePlayer),
        Record("Merchant", CharacterCamp::neutrality, CharacterKind::normal, 0, GameEventKind::ShanZeiElite),
        Record("Dog", CharacterCamp::neutrality, CharacterKind::normal, 0, GameEventKind::SaveDog),
        Record("VillageHead", CharacterCamp::neutrality, CharacterKind::normal, 0, GameEventKind::protectVillage)});
  struct Expect {
    std::vector<std::string> enemies, characters;
  };
  // In the order of the kinds. SaveDoctor takes both its enemy and the doctor; ChasePlayer takes
  // Enemy_3 but not the passer-by; the merchant and Enemy_5 go to no event although their kinds
  // are present. Enemy_1 has no event and must turn up nowhere.
  const Expect expected[] = {{{"Enemy_2"}, {"Doctor"}}, {{"Enemy_3"}, {}}, {{}, {"Dog"}}, {{}, {}}, {{}, {}},
                             {{}, {"VillageHead"}},     {{"Boss_1"}, {}}};
  for (std::size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE(static_cast<int>(events[i]->gameEventKind));
    EXPECT_EQ(events[i]->enemies, expected[i].enemies);
    EXPECT_EQ(events[i]->characters, expected[i].characters);
  }
  // Takes the recording events out of the game before the fixture ends the level.
  gm().SetGameEventArr({});
}

TEST_F(LoadGameTest, TheDecisionWeightsFollowTheWinsRow) {
  struct Case {
    int wins;
    const char* name;
    CharacterKind kind;
  };
  // Neighbouring win counts such as 11 and 12 or 19 and 20 are both loaded, so a row or statistic
  // chosen with a count that is off by one can show.
  for (const Case& c : {Case{0, "Enemy_1", CharacterKind::normal}, Case{6, "Enemy_1", CharacterKind::normal},
                        Case{11, "Boss_2", CharacterKind::boss}, Case{12, "Boss_2", CharacterKind::boss},
                        Case{13, "Enemy_6", CharacterKind::normal}, Case{19, "Boss_1", CharacterKind::boss},
                        Case{20, "Boss_1", CharacterKind::boss}}) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.wins));
    // Ends the game of the previous case before it begins the next, so each case starts without
    // the earlier characters and with its own wins.
    BeginGameOnLand(0, c.wins);
    // The player is part of each case because loading refuses a level without one.
    Load({Record("Player", CharacterCamp::myself, CharacterKind::normal, 0),
          Record(c.name, CharacterCamp::enemy, c.kind, 0)});
    EnemyC* enemy = Named(c.name)->GetComponent<EnemyC>();
    const auto* tree = enemy->GetComponent<qf::BehaviorTree>();
    // The expected row is computed from the wins by the game's own function; the test holds
    // loading to the current win count but does not fix where one row gives way to the next.
    EXPECT_EQ(*tree->GetVariableValue<std::vector<double>>("ShortDistanceProbabilityArr"),
              Weights(c.name, c.wins).shortDistanceProbabilityArr);
    const EnemyStatistics s = EnemyStatisticsFor(c.kind, c.wins);
    EXPECT_FLOAT_EQ(enemy->HP, static_cast<float>(s.hitPoints));
    EXPECT_EQ(enemy->attack, s.attack);
  }
}

TEST_F(LoadGameTest, EachKindFightsByItsTreeAndALeadersTreeStillGetsItsWeights) {
  struct Case {
    const char* name;
    CharacterKind kind;
    const char* tree;
  };
  // Two rules show in the table. For plain bandits the kind selects the tree: normal, captain, and
  // Elite for both elite and character. The archer, the torch man and the bosses keep their own
  // tree whatever their kind, as Enemy_4 as captain and Boss_6 as character show.
  for (const Case& c : {Case{"Enemy_1", CharacterKind::normal, "BehaviorTree/Bandit/Bandit"},
                        Case{"Enemy_3", CharacterKind::captain, "BehaviorTree/Bandit/Captain"},
                        Case{"Enemy_5", CharacterKind::character, "BehaviorTree/Bandit/Elite"},
                        Case{"Enemy_2", CharacterKind::elite, "BehaviorTree/Bandit/Elite"},
                        Case{"Enemy_4", CharacterKind::captain, "BehaviorTree/Bandit/Archer"},
                        Case{"Enemy_6", CharacterKind::character, "BehaviorTree/Bandit/TorchMan"},
                        Case{"Boss_1", CharacterKind::boss, "BehaviorTree/Boss/Swordsman"},
                        Case{"Boss_3", CharacterKind::boss, "BehaviorTree/Boss/Brute"},
                        Case{"Boss_6", CharacterKind::character, "BehaviorTree/Boss/Skirmisher"}}) {
    SCOPED_TRACE(c.name);
    BeginGameOnLand(0, 4);
    Load({Record("Player", CharacterCamp::myself, CharacterKind::normal, 0),
          Record(c.name, CharacterCamp::enemy, c.kind, 0)});
    const auto* tree = Named(c.name)->GetComponent<qf::BehaviorTree>();
    EXPECT_EQ(tree->treePath, c.tree);
    // Read from the tree that is finally in place, so weights written to a tree that was then
    // exchanged would not pass.
    const auto* weights = tree->GetVariableValue<std::vector<double>>("LongDistanceProbabilityArr");
    ASSERT_NE(weights, nullptr);
    EXPECT_EQ(*weights, Weights(c.name, 4).longDistanceProbabilityArr);
    // Gives the tree time to begin; a tree that failed or finished at once would no longer be
    // Running.
    StepFrames(2);
    EXPECT_EQ(tree->ExecutionStatus(), qf::TaskStatus::Running) << "it looks out for the player";
  }
}

TEST_F(LoadGameTest, RecordsItCannotPlaceFailTheLevelStart) {
  BeginGameOnLand(0);
  // Included in the loads below, save the last, so that their failure is owed to the other record
  // and not to a missing player.
  const LevelCharacterIData hero = Record("Player", CharacterCamp::myself, CharacterKind::normal, 0);
  // Numbers that can be read but match no template, one above the enemies' range and one below the
  // bosses', give a LevelLoadingError. "Boss_two" has no number to read and fails earlier, with a
  // CharacterTemplateError.
  EXPECT_THROW(Load({hero, Record("Enemy_7", CharacterCamp::enemy, CharacterKind::normal, 0)}), LevelLoadingError);
  EXPECT_THROW(Load({hero, Record("Boss_0", CharacterCamp::enemy, CharacterKind::boss, 0)}), LevelLoadingError);
  EXPECT_THROW(Load({hero, Record("Boss_two", CharacterCamp::enemy, CharacterKind::boss, 0)}), CharacterTemplateError);
  EXPECT_THROW(Load({hero, Record("VillageHead", CharacterCamp::enemy, CharacterKind::normal, 0)}), std::exception)
      << "a bystander's template has no EnemyC";
  // Camp and template must agree in both directions; the record's camp decides which component is
  // looked for.
  EXPECT_THROW(Load({hero, Record("Enemy_1", CharacterCamp::neutrality, CharacterKind::normal, 0)}), LevelLoadingError)
      << "an enemy's template has no NeutralityC";
  EXPECT_THROW(Load({Record("Enemy_1", CharacterCamp::enemy, CharacterKind::normal, 0)}), LevelLoadingError)
      << "a level without a player";
  // The names of bystanders and the player lead to their own paths, while a numbered name becomes
  // an index one lower: "Boss_4" gives bossPathArr[3].
  EXPECT_EQ(CharacterTemplatePath("Father_Girl"), PathData::GirlFatherPath);
  EXPECT_EQ(CharacterTemplatePath("Player"), PathData::PlayerPath);
  EXPECT_EQ(CharacterTemplatePath("Boss_4"), PathData::bossPathArr[3]);
}

}  // namespace
}  // namespace game::test
