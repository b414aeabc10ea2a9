/*
 * Runs the rescue of an abducted girl as a chain of bus events. Populate places captain, girl and
 * father and fills their portraits; SetEnemy and SetEventCharacter store the spawned characters
 * and register the listeners that drive the rest. The sighting, hurt and killed handlers first
 * check that the event concerns their own character, then unregister themselves so that their line
 * is not repeated. girlIsSaved and isFatherDiscovered record whether the captain died before or
 * after the father was met, and decide what the father's next sighting does. The closing of his
 * thanks leads to Award and End.
 */
#include "game/events/SaveGirlEvent.h"

#include "engine/resources/ResourceStore.h"
#include "game/combat/GirlFather.h"
#include "game/core/GM.h"
#include "game/core/PathData.h"

namespace game {

namespace {

constexpr std::size_t kCaptain = 0;
constexpr std::size_t kGirl = 1;
constexpr std::size_t kFather = 2;
constexpr const char* kGirlName = "Girl1";
constexpr const char* kFatherName = "Father_Girl";
constexpr const char* kGirlPortrait = "Boss5HeadPortrait";

}  // namespace

// The order matters: Say and EndDialogGetAward pick a line by its index, so a line put in the
// middle would shift those after it and break the award check on index 4.
const std::vector<std::string>& SaveGirlEvent::Lines() {
  static const std::vector<std::string> lines = {
      "少侠，少侠我的女儿被一伙山贼拐走了，可以把她救回来吗",
      "嗯？",
      "你是何人，敢坏老子好事",
      "嘤嘤嘤小女子多谢少侠相救~",
      "咳咳，感谢少侠救小女，收下这些吧",
  };
  return lines;
}

SaveGirlEvent::SaveGirlEvent() : RescueEvent(GameEventKind::SaveGirlEvent, "SaveGirlEvent", Lines(), 3) {}

void SaveGirlEvent::Populate(RescuePopulation& population) {
  const glm::vec2 g = RandomCandidate(population.cells).pos;
  const BanditTeam bandits = AddBanditTeam(population, g, false);
  banditTeamID_ = bandits.teamID;
  characterHeadPortraitArr[kCaptain] = CaptainPortrait(bandits.captainName);
  AddNeutralCharacter(population, kGirlName, CellStandingPoint(g, population.gridLength));
  characterHeadPortraitArr[kGirl] = PathData::CharacterHeadPortraitPath + kGirlPortrait;
  TakeCell(population.cells, g);
  // Where no cell lies far enough, the father stands on the farthest one the scan keeps.
  const glm::vec2 f = RandomCandidate(CellsAwayFrom(population.cells, g, kFatherAwayFromBandits)).pos;
  AddEventTeam(population.gm, f);
  AddNeutralCharacter(population, kFatherName, GM::RandomLevelCharacterPosition(f, population.gridLength, 0));
  characterHeadPortraitArr[kFather] = NamedPortrait(kFatherName);
}

void SaveGirlEvent::SetEnemy(EnemyC* enemy) {
  if (!enemy || enemy->characterKind != CharacterKind::character) return;
  enemyC = enemy;
  EventCenterAddListener(EventName::discoveredPlayer,
                         CallBack<Character*>(this, &SaveGirlEvent::OnEnemyDiscoveredPlayer));
  EventCenterAddListener(EventName::hurt, CallBack<Character*>(this, &SaveGirlEvent::OnHurt));
  EventCenterAddListener(EventName::killed, CallBack<Character*>(this, &SaveGirlEvent::OnKilled));
}

void SaveGirlEvent::SetEventCharacter(Character* character) {
  if (!character) return;
  // rfind with position 0 matches a prefix alone: "Girl1" passes, while "Father_Girl", where the
  // word stands at index 7, goes on to the father's branch.
  if (character->gameObject()->name.rfind("Girl", 0) == 0) {
    auto* captive = dynamic_cast<Girl*>(character);
    if (!captive) throw qf::ResourceError("the template of the abducted girl must carry a Girl");
    girl = captive;
    SetCharacterFearAnimation(*character);
    return;
  }
  if (!dynamic_cast<GirlFather*>(character)) {
    throw qf::ResourceError("the template of the abducted girl's father must carry a GirlFather");
  }
  eventCharacter = character;
  EventCenterAddListener(EventName::discoveredPlayer,
                         CallBack<Character*>(this, &SaveGirlEvent::OnEventCharacterDiscoveredPlayer));
}

void SaveGirlEvent::OnLevelLoaded(PlayerC& /*player*/) {
  TellPlayer(eventCharacter.get(), Player());
  TellPlayer(girl.get(), Player());
  FaceCharacter(girl.get(), enemyC.get());
}

void SaveGirlEvent::OnEnemyDiscoveredPlayer(Character* who) {
  if (!who || who != enemyC.get()) return;
  EventCenterRemoveListener(EventName::discoveredPlayer,
                            CallBack<Character*>(this, &SaveGirlEvent::OnEnemyDiscoveredPlayer));
  Say(1, kCaptain);
  SetCharacterMenaceAnimation(*enemyC);
}

void SaveGirlEvent::OnEventCharacterDiscoveredPlayer(Character* who) {
  if (!who || who != eventCharacter.get()) return;
  EventCenterRemoveListener(EventName::discoveredPlayer,
                            CallBack<Character*>(this, &SaveGirlEvent::OnEventCharacterDiscoveredPlayer));
  if (!girlIsSaved) {
    isFatherDiscovered = true;
    Say(0, kFather);
    IconFlicker(banditTeamID_, CharacterCamp::enemy);
  } else {
    if (girl) girl->SeeFather();
    EventCenterAddListener(EventName::dialogFinish, CallBack<DiaLogData>(this, &SaveGirlEvent::EndDialogGetAward));
    Say(4, kFather);
    SetCharacterThankAnimation(*eventCharacter);
    if (auto* father = dynamic_cast<NeutralityC*>(eventCharacter.get())) father->BehaviorTreeFinish();
  }
  if (Player()) Face(*eventCharacter, Player()->transform().position());
}

void SaveGirlEvent::OnHurt(Character* victim) {
  if (!victim || victim != enemyC.get()) return;
  EventCenterRemoveListener(EventName::hurt, CallBack<Character*>(this, &SaveGirlEvent::OnHurt));
  Say(2, kCaptain);
}

void SaveGirlEvent::OnKilled(Character* victim) {
  if (!victim || victim != enemyC.get()) return;
  EventCenterRemoveListener(EventName::killed, CallBack<Character*>(this, &SaveGirlEvent::OnKilled));
  // Set before the father can see the player again, since his handler chooses between plea and
  // thanks by this flag.
  girlIsSaved = true;
  Say(3, kGirl);
  if (girl) girl->OnSaved(eventCharacter.get());
  if (auto* father = dynamic_cast<GirlFather*>(eventCharacter.get())) father->OnSaved();
  // If the father has already asked for help, his listener is gone and must be added again for the
  // thanks. If not, the one from SetEventCharacter still stands, and a second would be a
  // duplicate.
  if (isFatherDiscovered) {
    EventCenterAddListener(EventName::discoveredPlayer,
                           CallBack<Character*>(this, &SaveGirlEvent::OnEventCharacterDiscoveredPlayer));
  }
  if (girl) {
    SetCharacterThankAnimation(*girl);
    SetCharacterIdleAnimation(*girl);
  }
}

void SaveGirlEvent::EndDialogGetAward(DiaLogData dialog) {
  // Other lines may close while this listener is registered, so the text is compared and just the
  // father's thanks pay.
  if (dialog.desc != dialogDescArr[4]) return;
  Award();
  End();
}

}  // namespace game
