/*
 * Runs a rescue inside the settlement of the level's city, with a captain holding a doctor on an
 * inner cell and guards at the gates. Populate writes all records and closes the settlement's
 * cells to others. The setters store the captain and the doctor and register their listeners, and
 * the opening exchange is spoken as the doctor is handed over. The captain's death brings the
 * thanks and the last line, whose end pays the award and ends the event.
 */
#include "game/events/SaveDoctorEvent.h"

#include "engine/core/Random.h"
#include "game/combat/NeutralityC.h"
#include "game/core/GM.h"

namespace game {

namespace {

constexpr std::size_t kCaptain = 0;
constexpr std::size_t kDoctor = 1;
constexpr const char* kDoctorName = "Doctor";
// A gate whose cell has this colour opens north and south: its guards stand on either side of it
// along the column; any other gate opens east and west.
const glm::vec4 kNorthSouthGate{0.5f, 0.8f, 0.5f, 1.0f};

}  // namespace

const std::vector<std::string>& SaveDoctorEvent::Lines() {
  static const std::vector<std::string> lines = {"放我出去，放我出去", "老实点", "谢谢少侠相救", "这个给你吧"};
  return lines;
}

SaveDoctorEvent::SaveDoctorEvent() : RescueEvent(GameEventKind::SaveDoctor, "SaveDoctorEvent", Lines(), 2) {}

void SaveDoctorEvent::Populate(RescuePopulation& population) {
  const std::vector<glm::vec2>& inner = population.city.grayGrid;
  // A city without inner cells falls back to a random candidate, which throws if there is none.
  const glm::vec2 g = inner.empty()
                          ? RandomCandidate(population.cells).pos
                          : inner[static_cast<std::size_t>(qf::Random::Range(0, static_cast<int>(inner.size())))];
  const BanditTeam bandits = AddBanditTeam(population, g, false);
  characterHeadPortraitArr[kCaptain] = CaptainPortrait(bandits.captainName);
  // The doctor gets an event team on the same cell as the bandits, kept in a separate list from
  // the enemy teams.
  AddEventTeam(population.gm, g);
  AddNeutralCharacter(population, kDoctorName, GM::RandomLevelCharacterPosition(g, population.gridLength, 0));
  characterHeadPortraitArr[kDoctor] = NamedPortrait(kDoctorName);
  AddGateGuards(population);
  // White, gray and gate cells all leave the candidates, so people placed later stay out of the
  // settlement. Cells that are not candidates are passed over by TakeCell.
  for (const glm::vec2& cell : population.city.whiteGrid) TakeCell(population.cells, cell);
  for (const glm::vec2& cell : population.city.grayGrid) TakeCell(population.cells, cell);
  for (const MapGridData& gate : population.city.gateGrid) TakeCell(population.cells, gate.pos);
  // An inner cell was already taken by the gray loop; a fallback cell came from the candidates and
  // has to be removed here.
  if (inner.empty()) TakeCell(population.cells, g);
}

void SaveDoctorEvent::AddGateGuards(RescuePopulation& population) {
  const float L = population.gridLength;
  // A quarter of a cell on each side of the gate's centre. With length 15 this is 3.75, so a gate
  // at (2, 3) that opens east and west has guards at x 26.25 and 33.75, both at z -45.
  const float h = L / 4.0f;
  for (const MapGridData& gate : population.city.gateGrid) {
    const float x = gate.pos.x * L;
    const float y = gate.pos.y * L;
    const bool northSouth = GM::Approximate(gate.color, kNorthSouthGate);
    // World z is the negated grid y, so the offset is applied to y before the sign is turned.
    const glm::vec3 places[2] = {
        northSouth ? glm::vec3(x, 1.0f, -(y - h)) : glm::vec3(x - h, 1.0f, -y),
        northSouth ? glm::vec3(x, 1.0f, -(y + h)) : glm::vec3(x + h, 1.0f, -y),
    };
    for (const glm::vec3& place : places) {
      // Each guard is a team of one, so two gates add four teams and four characters. The ids are
      // read from the lists anew for every guard because both lists grow in the loop.
      CharacterTeamData team;
      team.teamID = static_cast<int>(population.enemyTeams.size());
      team.captainID = 0;
      team.enemyCount = 1;
      team.grid0 = gate.pos;
      team.captainIsCharacter = false;
      population.enemyTeams.push_back(team);
      LevelCharacterIData guard;
      guard.id = static_cast<int>(population.characters.size());
      // Guards carry the event's kind too, but this character kind makes SetEnemy pass them over,
      // so a guard's death does not free the doctor.
      guard.characterKind = CharacterKind::captain;
      guard.characterCamp = CharacterCamp::enemy;
      guard.name = population.gm.RandomEnemyName(CharacterKind::captain);
      guard.gameEvent = population.kind;
      guard.teamID = team.teamID;
      guard.position = place;
      population.characters.push_back(std::move(guard));
    }
  }
}

void SaveDoctorEvent::SetEnemy(EnemyC* enemy) {
  // Lets through just the captain made by AddBanditTeam; his death is the one OnKilled waits for.
  if (!enemy || enemy->characterKind != CharacterKind::character) return;
  enemyC = enemy;
  EventCenterAddListener(EventName::discoveredPlayer,
                         CallBack<Character*>(this, &SaveDoctorEvent::OnEnemyDiscoveredPlayer));
  EventCenterAddListener(EventName::killed, CallBack<Character*>(this, &SaveDoctorEvent::OnKilled));
}

void SaveDoctorEvent::SetEventCharacter(Character* character) {
  if (!character) return;
  eventCharacter = character;
  EventCenterAddListener(EventName::discoveredPlayer,
                         CallBack<Character*>(this, &SaveDoctorEvent::OnEventCharacterDiscoveredPlayer));
  Say(0, kDoctor);
  // The captain answers only if SetEnemy has already stored him, so the enemies have to be handed
  // over before the doctor.
  if (enemyC) Say(1, kCaptain);
  SetCharacterFearAnimation(*character);
}

void SaveDoctorEvent::OnLevelLoaded(PlayerC& /*player*/) {
  TellPlayer(eventCharacter.get(), Player());
  FaceCharacter(eventCharacter.get(), enemyC.get());
}

void SaveDoctorEvent::OnEnemyDiscoveredPlayer(Character* who) {
  // Sightings by other characters leave the listener in place until the captain himself has seen
  // the player.
  if (!who || who != enemyC.get()) return;
  EventCenterRemoveListener(EventName::discoveredPlayer,
                            CallBack<Character*>(this, &SaveDoctorEvent::OnEnemyDiscoveredPlayer));
}

void SaveDoctorEvent::OnEventCharacterDiscoveredPlayer(Character* who) {
  if (!who || who != eventCharacter.get()) return;
  // Dropped at the first sighting, so the threat is played once.
  EventCenterRemoveListener(EventName::discoveredPlayer,
                            CallBack<Character*>(this, &SaveDoctorEvent::OnEventCharacterDiscoveredPlayer));
  if (enemyC) SetCharacterMenaceAnimation(*enemyC);
  // The cast yields null for any other class, in which case the behavior tree is left alone.
  if (auto* doctor = dynamic_cast<NeutralityC*>(eventCharacter.get())) doctor->BehaviorTreeFinish();
}

void SaveDoctorEvent::OnKilled(Character* victim) {
  if (!victim || victim != enemyC.get()) return;
  EventCenterRemoveListener(EventName::killed, CallBack<Character*>(this, &SaveDoctorEvent::OnKilled));
  Say(2, kDoctor);
  // Has to be in place before the last line is spoken, since the end of that line is what pays.
  EventCenterAddListener(EventName::dialogFinish, CallBack<DiaLogData>(this, &SaveDoctorEvent::EndDialogGetAward));
  Say(3, kDoctor);
  // A missing doctor costs just the gestures, as both lines have been spoken by now.
  if (!eventCharacter) return;
  SetCharacterThankAnimation(*eventCharacter);
  SetCharacterIdleAnimation(*eventCharacter);
  if (Player()) Face(*eventCharacter, Player()->transform().position());
}

void SaveDoctorEvent::EndDialogGetAward(DiaLogData dialog) {
  if (dialog.desc != dialogDescArr[3]) return;
  Award();
  End();
}

}  // namespace game
