/*
 * Adds one extra enemy team to a level while it is being populated, then points the player to it
 * and rewards its defeat. IntitTreasureInformation picks the cell and sets teamid and grid, on
 * which the later handlers depend. The populating, hurt and discovery listeners each stop after
 * their first use, while those for kills and the minimap stay until the prop ends.
 */
#include "game/items/TreasureInformation.h"

#include "engine/core/Random.h"
#include "game/combat/Character.h"
#include "game/core/DropTreasuresEvent.h"
#include "game/core/GM.h"
#include "game/core/PathData.h"
#include "game/hud/MiniMap.h"

namespace game {

void TreasureInformation::Init() {
  Prop::Init();
  Listen(EventName::hurt, CallBack<Character*>(this, &TreasureInformation::OnHurt));
  Listen(EventName::discoveredPlayer, CallBack<Character*>(this, &TreasureInformation::OnDiscoveredPlayer));
  Listen(EventName::createLevelCharacterIData,
         CreateLevelCharacterIDataListener(this, &TreasureInformation::IntitTreasureInformation));
  Listen(EventName::killed, CallBack<Character*>(this, &TreasureInformation::OnKill));
  // Loaded once here; every OnKill draws from this table.
  awardData = GM::ResourcesJsonToObj<AwardData>(PathData::popUpAwardDataPathArr[0]);
  Listen(EventName::MiniMapInitFinish, CallBack<MiniMap*>(this, &TreasureInformation::OnMiniMapInitFinish));
}

void TreasureInformation::IntitTreasureInformation(std::vector<MapGridData>* walkGrid,
                                                   std::vector<CharacterTeamData>* enemyTeamDataList,
                                                   std::vector<LevelCharacterIData>* levelCharacterIList,
                                                   const MapData* /*mapData*/, const MapCityData* /*mapCityData*/,
                                                   float gridLength) {
  // Stopped before the checks, so a call that returns early also uses up the prop's one chance to
  // place a team.
  StopListening(EventName::createLevelCharacterIData);
  if (!walkGrid || walkGrid->empty() || !enemyTeamDataList || !levelCharacterIList) return;
  // The upper bound is exclusive, as the cell draw below relies on, so the + 1 lets kMostMembers
  // itself come up.
  const int count = qf::Random::Range(1, kMostMembers + 1);
  const int cell = qf::Random::Range(0, static_cast<int>(walkGrid->size()));
  grid = (*walkGrid)[static_cast<size_t>(cell)].pos;

  CharacterTeamData team;
  // The id equals the index the team gets in the list: with 4 teams present it becomes 4. OnHurt
  // looks teams up by id in the same way.
  team.teamID = static_cast<int>(enemyTeamDataList->size());
  team.captainID = 0;
  team.enemyCount = count;
  team.grid0 = grid;
  teamid = team.teamID;
  enemyTeamDataList->push_back(team);

  const GM& gm = *GM::Instance();
  for (int i = 0; i < count; ++i) {
    LevelCharacterIData member;
    member.id = static_cast<int>(levelCharacterIList->size());
    member.position = GM::RandomLevelCharacterPosition(grid, gridLength, i);
    member.characterCamp = CharacterCamp::enemy;
    member.teamID = teamid;
    member.characterKind = CharacterKind::character;
    member.name = gm.RandomEnemyName(CharacterKind::character);
    levelCharacterIList->push_back(member);
  }
  // Takes the cell out so that later picks from walkGrid cannot land on it. `grid` keeps its own
  // copy of the position.
  walkGrid->erase(walkGrid->begin() + cell);
}

bool TreasureInformation::IsOfTreasureTeam(const Character* character) const {
  // A negative teamid matches nobody, not even a character with the same negative id.
  return character && teamid >= 0 && character->characterCamp == CharacterCamp::enemy && character->teamID == teamid;
}

void TreasureInformation::PulseMarker() {
  // Does nothing until OnMiniMapInitFinish has supplied the map.
  if (MiniMap* miniMap = miniMap_.get()) miniMap->IconFlicker(teamid, CharacterCamp::enemy);
}

void TreasureInformation::OnMiniMapInitFinish(MiniMap* miniMap) {
  miniMap_ = miniMap;
  PulseMarker();
  GM::Instance()->Windows().OpenScrollReportWindow("发现携带宝物的敌人");
}

void TreasureInformation::OnHurt(Character* character) {
  if (!character || teamid < 0) return;
  const std::vector<CharacterTeamData>& teams = GM::Instance()->enemyTeamDataList;
  // The id is used as an index next, so ids outside the list are dropped first.
  if (character->teamID < 0 || static_cast<size_t>(character->teamID) >= teams.size()) return;
  // Measures between the teams' grid0 cells, not from where the character now stands, and adds
  // both axes: 2 cells across and 1 up make 3.
  const glm::vec2 apart = glm::abs(teams[static_cast<size_t>(character->teamID)].grid0 - grid);
  if (apart.x + apart.y >= kNearCells) return;
  StopListening(EventName::hurt);
  PulseMarker();
}

void TreasureInformation::OnDiscoveredPlayer(Character* character) {
  if (!IsOfTreasureTeam(character)) return;
  // Only the first sighting is reported; later ones by the same team stay silent.
  StopListening(EventName::discoveredPlayer);
  PulseMarker();
  GM::Instance()->Windows().OpenScrollReportWindow("发现携带宝物的敌人");
}

void TreasureInformation::OnKill(Character* character) {
  if (!IsOfTreasureTeam(character)) return;
  GM& gm = *GM::Instance();
  // The listener stays, so each member killed makes its own draw. An empty draw skips the
  // broadcast and the payment, but the report still opens.
  if (std::optional<AwardInfo> treasure = GM::RandomAward(awardData)) {
    // Broadcast before payment, so that a listener can change the award through the pointer:
    // GoldDagger turns item 15 into 17, and 17 is what gets paid.
    EventCenter::Broadcast<AwardInfo*>(EventName::dropTreasures, &*treasure);
    gm.PayDrawnAward(*treasure);
  }
  gm.Windows().OpenScrollReportWindow("击败藏宝敌人");
}

}  // namespace game
