/*
 * Runs a search for a stolen dog as a chain of sightings. The owner's sighting reveals the dog and
 * the passer-by, the dog's reveals the thieves, and the death of their captain sets girlIsSaved,
 * which changes what the owner's next sighting does. From then on two endings compete: the owner
 * sees the player again and pays, or the player hurts a boss and the owner is replaced by a
 * fighter whose death pays. Each ending shuts off the other, by dropping the hurt listener or by
 * clearing eventCharacter.
 */
#include "game/events/SaveDogEvent.h"

#include "engine/bt/BehaviorTree.h"
#include "engine/core/Scene.h"
#include "engine/resources/ResourceStore.h"
#include "engine/resources/Template.h"
#include "game/combat/GirlFather.h"
#include "game/combat/PlayerO.h"
#include "game/core/GM.h"
#include "game/core/PathData.h"
#include "game/hud/MiniMap.h"

namespace game {

namespace {

// The portraits: the captain, the owner, the passer-by.
constexpr std::size_t kCaptain = 0;
constexpr std::size_t kOwner = 1;
constexpr std::size_t kPasserby = 2;
constexpr float kPeopleAwayFromThieves = 6.0f;
constexpr const char* kDog = "Dog";
constexpr const char* kOwnerName = "DogMaster";
constexpr const char* kPasserbyName = "Passerby";
// The hostile owner's template: the fourth boss.
constexpr std::size_t kHostileOwnerTemplate = 3;

}  // namespace

const std::vector<std::string>& SaveDogEvent::Lines() {
  static const std::vector<std::string> lines = {
      "少侠，可以帮我找回我的狗吗？",
      "这里没有狗，是不是被那边的山贼偷了去",
      "坏了,被发现了",
      "谢少侠",
      "原来是你偷走了我的狗",
      "受死吧",
  };
  return lines;
}

SaveDogEvent::HostileOwnerNumbers SaveDogEvent::HostileOwnerFor(int winCount) {
  // The formula gives the same numbers at 20 wins, so the cap starts without a jump: 19 wins give
  // 173, 46 and 9, and 20 give 180, 48 and 10. The last number is an integer division, so 7 wins
  // give 3.
  if (winCount >= 20) return {180, 48, 10};
  return {7 * winCount + 40, 2 * winCount + 8, winCount / 2};
}

SaveDogEvent::SaveDogEvent() : RescueEvent(GameEventKind::SaveDog, "SaveDogEvent", Lines(), 3) {}

void SaveDogEvent::Populate(RescuePopulation& population) {
  const glm::vec2 g = RandomCandidate(population.cells).pos;
  // Marks every thief with the event's kind, because SetEnemy has to collect the whole team to
  // hide it and show it later.
  const BanditTeam thieves = AddBanditTeam(population, g, true);
  enemyTeamID = thieves.teamID;
  characterHeadPortraitArr[kCaptain] = CaptainPortrait(thieves.captainName);
  dogTeamID = AddEventTeam(population.gm, g);
  // The thieves use rings 0 to members - 1, so the dog stands on the next one: ring 3 for a team
  // of three.
  AddNeutralCharacter(population, kDog, GM::RandomLevelCharacterPosition(g, population.gridLength, thieves.members));
  TakeCell(population.cells, g);

  // Copied after the thieves' cell was taken, so that cell cannot be drawn again even when the
  // distance rule has to keep a near one.
  std::vector<MapGridData> candidates = CellsAwayFrom(population.cells, g, kPeopleAwayFromThieves);
  const char* names[2] = {kOwnerName, kPasserbyName};
  for (int person = 0; person < 2; ++person) {
    const glm::vec2 c = RandomCandidate(candidates).pos;
    const int team = AddEventTeam(population.gm, c);
    AddNeutralCharacter(population, names[person], GM::RandomLevelCharacterPosition(c, population.gridLength, 0));
    if (person == 1) passerbyTeamID = team;
    // The cell leaves both lists: the level's, so nobody else is placed there, and the local copy,
    // so the passer-by does not draw the owner's cell.
    TakeCell(population.cells, c);
    TakeCell(candidates, c);
    characterHeadPortraitArr[person == 0 ? kOwner : kPasserby] = NamedPortrait(names[person]);
  }
  EventCenterAddListener(EventName::MiniMapInitFinish, CallBack<MiniMap*>(this, &SaveDogEvent::OnMiniMapInitFinish));
}

void SaveDogEvent::OnMiniMapInitFinish(MiniMap* /*miniMap*/) {
  EventCenterRemoveListener(EventName::MiniMapInitFinish, CallBack<MiniMap*>(this, &SaveDogEvent::OnMiniMapInitFinish));
  // These three markers would give away people who are still hidden. The owner's marker is left as
  // it is, since he is the one to be found first.
  ShowTeamIcon(passerbyTeamID, CharacterCamp::neutrality, false);
  ShowTeamIcon(dogTeamID, CharacterCamp::neutrality, false);
  ShowTeamIcon(enemyTeamID, CharacterCamp::enemy, false);
}

void SaveDogEvent::SetEnemy(EnemyC* enemy) {
  if (!enemy) return;
  enemyArr.emplace_back(enemy);
  ++enemyCount;
  // Every thief is kept in enemyArr, but only the captain becomes enemyC, whose death frees the
  // dog. The killed listener is not set here; it waits until the thieves are revealed.
  if (enemy->characterKind == CharacterKind::character) enemyC = enemy;
  SetShown(enemy, false);
}

void SaveDogEvent::SetEventCharacter(Character* character) {
  if (!character) return;
  // All three neutral people arrive through this method, so the object's name tells them apart;
  // any name other than the dog's or the passer-by's is taken for the owner.
  const std::string& name = character->gameObject()->name;
  if (name == kDog) {
    auto* dog = dynamic_cast<Girl*>(character);
    if (!dog) throw qf::ResourceError("the template of the dog of a rescue must carry a Girl");
    dogCharacter = dog;
    SetShown(dog, false);
    // This one registration serves the owner, the passer-by and the dog, as the handler sorts them
    // by pointer.
    EventCenterAddListener(EventName::discoveredPlayer,
                           CallBack<Character*>(this, &SaveDogEvent::OnEventCharacterDiscoveredPlayer));
  } else if (name == kPasserbyName) {
    passerbyCharacter = character;
    SetShown(character, false);
  } else {
    // OnKilled needs this class to tell the owner about the rescue, so a wrong template fails here
    // at spawn and not in the middle of the event.
    if (!dynamic_cast<GirlFather*>(character)) {
      throw qf::ResourceError("the template of the dog's owner of a rescue must carry a GirlFather");
    }
    eventCharacter = character;
  }
}

void SaveDogEvent::OnLevelLoaded(PlayerC& /*player*/) {
  TellPlayer(eventCharacter.get(), Player());
  TellPlayer(passerbyCharacter.get(), Player());
  TellPlayer(dogCharacter.get(), Player());
  FaceCharacter(dogCharacter.get(), enemyC.get());
}

// Unlike the one-time handlers this one stays registered, because the owner's sighting matters
// twice: once to ask for help and once after the rescue.
void SaveDogEvent::OnEventCharacterDiscoveredPlayer(Character* who) {
  if (!who) return;
  qf::GameObject* player = Player();
  if (who == eventCharacter.get()) {
    if (!girlIsSaved) {
      isEventCharacterDiscovered = true;
      Say(0, kOwner);
      SetShown(dogCharacter.get(), true);
      SetShown(passerbyCharacter.get(), true);
      ShowTeamIcon(dogTeamID, CharacterCamp::neutrality, true);
      ShowTeamIcon(passerbyTeamID, CharacterCamp::neutrality, true);
      IconFlicker(dogTeamID, CharacterCamp::neutrality);
      IconFlicker(passerbyTeamID, CharacterCamp::neutrality);
      // The thieves' marker stays hidden until the dog has seen the player and they appear.
      ShowTeamIcon(enemyTeamID, CharacterCamp::enemy, false);
    } else {
      if (dogCharacter) dogCharacter->SeeFather();
      if (auto* owner = dynamic_cast<NeutralityC*>(eventCharacter.get())) owner->BehaviorTreeFinish();
      // Once the owner has met the player with the dog free, hurting a boss must no longer turn
      // him hostile.
      EventCenterRemoveListener(EventName::hurt, CallBack<Character*>(this, &SaveDogEvent::OnHurt));
      // Registered before the thanks are spoken, so their end is caught.
      EventCenterAddListener(EventName::dialogFinish, CallBack<DiaLogData>(this, &SaveDogEvent::EndDialogGetAward));
      Say(3, kOwner);
    }
    if (player) Face(*eventCharacter, player->transform().position());
  } else if (who == passerbyCharacter.get()) {
    Say(1, kPasserby);
    IconFlicker(dogTeamID, CharacterCamp::neutrality);
    if (player) Face(*passerbyCharacter, player->transform().position());
  } else if (who == dogCharacter.get() && !thievesRevealed_) {
    // Set at once so that a later sighting by the dog neither repeats the scene nor registers the
    // killed listener a second time.
    thievesRevealed_ = true;
    for (const qf::Ref<Character>& thief : enemyArr) {
      SetShown(thief.get(), true);
      if (thief && player) Face(*thief, player->transform().position());
    }
    Say(2, kCaptain);
    EventCenterAddListener(EventName::killed, CallBack<Character*>(this, &SaveDogEvent::OnKilled));
  }
}

void SaveDogEvent::OnKilled(Character* victim) {
  if (!victim || victim != enemyC.get()) return;
  // The captain's death counts once; after it the event waits for the owner or for a hurt boss.
  EventCenterRemoveListener(EventName::killed, CallBack<Character*>(this, &SaveDogEvent::OnKilled));
  girlIsSaved = true;
  if (dogCharacter) dogCharacter->OnSaved(eventCharacter.get());
  if (auto* owner = dynamic_cast<GirlFather*>(eventCharacter.get())) owner->OnSaved();
  // Listening starts only now, so a boss hurt before the rescue has no effect on the owner.
  EventCenterAddListener(EventName::hurt, CallBack<Character*>(this, &SaveDogEvent::OnHurt));
}

void SaveDogEvent::OnHurt(Character* victim) {
  // The cast gives null for a null victim and for anyone who is not an EnemyC, so one test covers
  // both.
  const auto* boss = dynamic_cast<const EnemyC*>(victim);
  if (!boss || boss->characterCamp != CharacterCamp::enemy || boss->characterKind != CharacterKind::boss) return;
  // Removed before the change, so further hits on the boss do not create a second fighter.
  EventCenterRemoveListener(EventName::hurt, CallBack<Character*>(this, &SaveDogEvent::OnHurt));
  TurnOwnerHostile(*boss);
}

void SaveDogEvent::TurnOwnerHostile(const EnemyC& boss) {
  GM& gm = *GM::Instance();
  if (eventCharacter) eventCharacter->gameObject()->scene().Destroy(eventCharacter->gameObject());
  // With no owner stored, the branch that thanks and pays can no longer be reached, which leaves
  // the fighter's death as the way to the award.
  eventCharacter = nullptr;
  const std::string& path = PathData::bossPathArr[kHostileOwnerTemplate];
  qf::GameObject* object = qf::Instantiate(path, gm.characterParent ? &gm.characterParent->transform() : nullptr);
  auto* fighter = object ? object->GetComponent<EnemyC>() : nullptr;
  if (!fighter) throw qf::ResourceError("the template '" + path + "' of the dog's hostile owner has no EnemyC");
  const HostileOwnerNumbers numbers = HostileOwnerFor(gm.winCount);
  fighter->characterCamp = CharacterCamp::enemy;
  // Both values get the same number, so he starts unhurt whatever the template holds.
  fighter->mixHP = fighter->HP = static_cast<float>(numbers.mixHP);
  fighter->attack = fighter->sumAttack = numbers.attack;
  fighter->defense = fighter->sumDefense = numbers.defense;
  object->tag = std::string(Character::kEnemyTag);
  const float L = gm.mapGridLength;
  // Stays (0, 0) if the boss's team id is not a valid index; the fighter then stands at (0, 1, 0)
  // and keeps the template's team.
  glm::vec2 cell{0.0f};
  // He joins the hurt boss's team, which counts him, so that his death does not count down a
  // member the team never had (the team would die, and lose its marker, with its boss alive).
  if (boss.teamID >= 0 && static_cast<std::size_t>(boss.teamID) < gm.enemyTeamDataList.size()) {
    CharacterTeamData& team = gm.enemyTeamDataList[static_cast<std::size_t>(boss.teamID)];
    cell = team.grid0;
    fighter->teamID = boss.teamID;
    ++team.enemyCount;
  }
  // Same mapping as CellStandingPoint, with grid y turned into negative z.
  object->transform().SetPosition(qf::Vec3(cell.x * L, 1.0f, -cell.y * L));
  // Read after the move, so it holds the place in the level and not the template's position.
  fighter->initialPos = object->transform().position();
  // He was not spawned with the level's records, so he is entered by hand: in the enemy list, with
  // the player, and with his own list built from the friends.
  gm.enemyCharacterList.emplace_back(fighter);
  if (gm.playerO) gm.playerO->AddNearllyOppsizeCharacter(fighter);
  fighter->GetNearllyOppsizeCharacter(gm.friendCharacterList, Character::GetCharacterMethod::create);
  if (auto* tree = fighter->GetComponent<qf::BehaviorTree>()) {
    // Gives the tree its target and the detected state directly, so he attacks without having to
    // notice the player first.
    tree->SetVariableValue("TargetEntity", qf::Ref<qf::GameObject>(Player()));
    tree->SetVariableValue("Detected", true);
  }
  // EventCharacterKilled compares against this reference, so it is stored before the listener is
  // added.
  eventEnemy = fighter;
  EventCenterAddListener(EventName::killed, CallBack<Character*>(this, &SaveDogEvent::EventCharacterKilled));
  Say(4, kOwner);
  Say(5, kOwner);
}

void SaveDogEvent::EventCharacterKilled(Character* victim) {
  if (!victim || victim != eventEnemy.get()) return;
  // Added before Award so that the bonus is part of the same payment.
  contribution += kHostileOwnerBonus;
  Award();
  End();
}

void SaveDogEvent::EndDialogGetAward(DiaLogData dialog) {
  if (dialog.desc != dialogDescArr[3]) return;
  Award();
  End();
}

}  // namespace game
