/*
 * Draws the minimap from the level data held by GM. Start sizes the map, claims the player's
 * marker, copies it for the teams, then registers and announces the minimap. Team markers are set
 * once on a cell, while those in updateChangePosDic are moved by LateUpdate with their character.
 * The marker lists serve as tables by team id for pulsing, following and removing a marker.
 * OnDestroy undoes the registrations and the listeners.
 */
#include "game/hud/MiniMap.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/resources/Template.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Sprites.h"
#include "game/combat/Character.h"
#include "game/combat/EnemyC.h"
#include "game/combat/PlayerO.h"
#include "game/core/EventCenter.h"
#include "game/core/GM.h"
#include "game/world/GridGeometry.h"

namespace game {

namespace {

// Throws when the parent has no child or the first child has no image, so Start ends with a
// message instead of handing a null map or marker to its later steps.
qf::Image& FirstChildImage(const qf::Transform& parent, const char* what) {
  qf::Image* image = parent.childCount() > 0 ? parent.GetChild(0)->gameObject()->GetComponent<qf::Image>() : nullptr;
  if (!image) throw std::runtime_error(std::string("MiniMap: ") + what);
  return *image;
}

// The heading of a node about the vertical axis, in degrees: 0 facing north (+z), 90 facing east.
float Heading(const qf::Transform& node) {
  const qf::Vec3 forward = node.forward();
  // x comes first in atan2, which puts zero at +z: forward (1, 0, 0) gives atan2(1, 0) = 90 and
  // (0, 0, -1) gives 180.
  return glm::degrees(std::atan2(forward.x, forward.z));
}

}  // namespace

std::string MiniMap::GridSpritePath(int land) {
  return "Texture/Map/Map" + std::to_string(land) + "GridSprite";
}

void MiniMap::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("map", map);
  v("anchor", anchor);
  v("bossImage", bossImage);
  v("playerRectTransform", playerRectTransform);
  v("bossRectTransform", bossRectTransform);
  v("enemyTeamImageList", enemyTeamImageList);
  v("eventCharacterTeamImageList", eventCharacterTeamImageList);
}

void MiniMap::Start() {
  Listen(true);
  map = &FirstChildImage(transform(), "the minimap node's first child must carry the map's image");
  anchor = &FirstChildImage(map->transform(), "the map's first child must carry the player's marker");
  // The map's other children (its frame) are drawn over every marker, as the template has them.
  std::vector<qf::Transform*> decorations = map->transform().children();
  decorations.erase(decorations.begin());

  // The order matters: marker positions are scaled by the width PlaceMap sets, copies take over
  // the anchors TakePlayerMarker sets, and TakePlayerMarker empties updateChangePosDic, so running
  // it after the boss's marker is made would stop that marker following.
  PlaceMap();
  TakePlayerMarker();
  CreateEnemyTeamMarkers();
  CreateEventTeamMarkers();
  // The player's marker is drawn over the teams' markers, which the boss may walk across.
  anchor->transform().SetAsLastSibling();
  for (qf::Transform* decoration : decorations) decoration->SetAsLastSibling();
  // Team 0 is the boss's; in a level without a boss MarkerOf finds nothing and there is no pulse.
  IconFlicker(0, CharacterCamp::enemy);

  GM& gm = *GM::Instance();
  participantRegistration_ = gm.providers.Register<LevelParticipant>(*this, CleanupOrder::kMiniMap);
  markersRegistration_ = gm.providers.Register<LevelMiniMap>(*this);
  // Comes last because a listener may call IconFlicker or AddInUpdateChangePosDic at once, and
  // both need the marker lists filled.
  EventCenter::Broadcast<MiniMap*>(EventName::MiniMapInitFinish, this);
}

// The flag makes a repeated call harmless and lets OnDestroy call this even when Start never ran.
void MiniMap::Listen(bool on) {
  if (on == listening_) return;
  listening_ = on;
  const CallBack<int> enemyTeamDead(this, &MiniMap::OnEnemyTeamDead);
  const CallBack<int> eventTeamDead(this, &MiniMap::OnEventCharacterTeamDead);
  if (on) {
    EventCenter::AddListener(EventName::enemyTeamDead, enemyTeamDead);
    EventCenter::AddListener(EventName::eventCharacterTeamDead, eventTeamDead);
  } else {
    EventCenter::RemoveListener(EventName::enemyTeamDead, enemyTeamDead);
    EventCenter::RemoveListener(EventName::eventCharacterTeamDead, eventTeamDead);
  }
}

void MiniMap::PlaceMap() {
  GM& gm = *GM::Instance();
  // Without a level's land (a HUD opened on its own) the template's picture stays.
  if (gm.mapData) {
    const int land = gm.mapData->id;
    const std::string path = GridSpritePath(land);
    if (qf::SpriteCache::Instance().TryLoad(path)) {
      map->SetSprite(path);
    } else {
      qf::log::Info("路径：Texture/Map" + std::to_string(land) + "GridSprite 未找到图片");
    }
  }
  qf::RectTransform& rect = qf::RectOf(*map->gameObject());
  // Both anchors at one point make the size delta the map's actual size, whatever its parent's
  // size. With a centred pivot, 110 units in from the corner and half of 220 put the map's edges
  // on the corner.
  rect.SetAnchors(qf::Vec2(1.0f), qf::Vec2(1.0f));
  rect.SetAnchoredPosition(kMapAnchoredPosition);
  rect.SetSizeDelta(kMapSize);
}

void MiniMap::TakePlayerMarker() {
  qf::RectTransform& rect = qf::RectOf(*anchor->gameObject());
  // Map positions are counted from the picture's top-left corner, so the marker is anchored there,
  // and the copies made from it start with the same anchors.
  rect.SetAnchors(qf::Vec2(0.0f, 1.0f), qf::Vec2(0.0f, 1.0f));
  playerRectTransform = &rect;
  character = GM::Instance()->playerO;
  updateChangePosDic.clear();
  if (character) updateChangePosDic[character->gameObject()] = &rect;
}

qf::Image& MiniMap::CopyMarker(const std::string& name, const qf::Vec4& color) {
  qf::GameObject* copy = qf::Instantiate(*anchor->gameObject(), &map->transform());
  copy->name = name;
  copy->transform().SetLocalScale(qf::Vec3(1.0f));
  qf::Image* image = copy->GetComponent<qf::Image>();
  image->color = color;
  return *image;
}

void MiniMap::PlaceOnCell(qf::Image& marker, const qf::Vec2& cell) const {
  const GM& gm = *GM::Instance();
  qf::RectOf(*marker.gameObject())
      .SetAnchoredPosition(MiniMapCellPosition(cell, gm.mapGridLength, gm.mapGridCount, MapWidth()));
}

void MiniMap::CreateEnemyTeamMarkers() {
  GM& gm = *GM::Instance();
  const std::vector<CharacterTeamData>& teams = gm.enemyTeamDataList;
  qf::log::Info("普通敌人格子数：" + std::to_string(teams.size()));
  // Sized up front with empty entries, so entry t belongs to team t even when the boss's entry
  // stays empty.
  enemyTeamImageList.assign(teams.size(), {});
  for (size_t t = 0; t < teams.size(); ++t) {
    if (t == 0) {
      // The boss's team: its marker follows the boss. A level without a boss has no boss marker.
      EnemyC* boss = gm.bossList.empty() ? nullptr : gm.bossList.front().get();
      if (!boss) continue;
      qf::Image& marker = CopyMarker("Boss", kBossColor);
      bossImage = &marker;
      bossRectTransform = &qf::RectOf(*marker.gameObject());
      bossCharacter = boss;
      enemyTeamImageList[0] = &marker;
      // No cell is set for the boss: LateUpdate gives this marker its place.
      updateChangePosDic[boss->gameObject()] = bossRectTransform;
      continue;
    }
    const CharacterTeamData& team = teams[t];
    qf::Image& marker = CopyMarker("EnemyTeam" + std::to_string(t),
                                   team.captainIsCharacter ? kCharacterLedEnemyTeamColor : kEnemyTeamColor);
    PlaceOnCell(marker, team.grid0);
    enemyTeamImageList[t] = &marker;
  }
}

void MiniMap::CreateEventTeamMarkers() {
  const std::vector<CharacterTeamData>& teams = GM::Instance()->eventCharacterTeamDataList;
  eventCharacterTeamImageList.clear();
  for (const CharacterTeamData& team : teams) {
    if (team.teamID < 0) continue;
    const auto index = static_cast<size_t>(team.teamID);
    // The list grows to reach the id: ids 0 and 3 leave four entries, of which 1 and 2 are empty
    // and make MarkerOf answer null.
    if (eventCharacterTeamImageList.size() <= index) eventCharacterTeamImageList.resize(index + 1);
    qf::Image& marker = CopyMarker(std::to_string(team.teamID),
                                   team.captainIsCharacter ? kCharacterLedEventTeamColor : kEventTeamColor);
    PlaceOnCell(marker, team.grid0);
    eventCharacterTeamImageList[index] = &marker;
  }
}

float MiniMap::MapWidth() const {
  return map ? qf::RectOf(*map->gameObject()).rect().size().x : kMapSize.x;
}

qf::Vec2 MiniMap::MapPosition(const qf::Vec3& world) const {
  const GM& gm = *GM::Instance();
  return MiniMapPosition(world.x, world.z, gm.mapGridLength, gm.mapGridCount, MapWidth());
}

void MiniMap::LateUpdate() {
  for (auto it = updateChangePosDic.begin(); it != updateChangePosDic.end();) {
    qf::GameObject* node = it->first.get();
    qf::RectTransform* marker = it->second.get();
    // A node or a marker that is gone has nothing left to show.
    if (!node || !marker) {
      it = updateChangePosDic.erase(it);
      continue;
    }
    marker->SetAnchoredPosition(MapPosition(node->transform().position()));
    // Turns on the screen run counter-clockwise and headings clockwise seen from above: minus the
    // heading points the marker where the character faces.
    marker->transform().SetLocalEulerAngles(qf::Vec3(0.0f, 0.0f, -Heading(node->transform())));
    ++it;
  }
}

qf::Image* MiniMap::MarkerOf(int teamID, CharacterCamp characterCamp) const {
  qf::Image* marker = nullptr;
  auto entry = [teamID](const std::vector<qf::Ref<qf::Image>>& list) -> qf::Image* {
    if (teamID < 0 || static_cast<size_t>(teamID) >= list.size()) return nullptr;
    return list[static_cast<size_t>(teamID)].get();
  };
  switch (characterCamp) {
    case CharacterCamp::enemy:
      marker = entry(enemyTeamImageList);
      break;
    case CharacterCamp::neutrality:
      marker = entry(eventCharacterTeamImageList);
      break;
    default:
      marker = anchor.get();
      break;
  }
  // A marker about to be destroyed can still be reached through its reference, so it already
  // counts as missing.
  return marker && !marker->gameObject()->IsDestroying() ? marker : nullptr;
}

void MiniMap::IconFlicker(int teamID, CharacterCamp characterCamp) {
  qf::Image* marker = MarkerOf(teamID, characterCamp);
  if (!marker) return;
  // A copy of the marker's picture on the marker, centred on it, so it moves and turns with it.
  qf::GameObject* copy = marker->gameObject()->scene().CreateObject("Flicker", &marker->transform());
  qf::RectTransform& rect = *copy->AddComponent<qf::RectTransform>();
  rect.SetAnchors(qf::Vec2(0.5f), qf::Vec2(0.5f));
  rect.SetSizeDelta(qf::RectOf(*marker->gameObject()).rect().size());
  qf::Image& image = *copy->AddComponent<qf::Image>();
  image.SetSprite(marker->sprite());
  image.raycastTarget = false;
  image.color = marker->color;
  // An opaque marker gives a copy of alpha 0.4; the floor keeps a fainter one from going below
  // zero.
  image.color.a = std::max(0.0f, marker->color.a - kPulseOpacityDrop);

  const qf::Ref<qf::GameObject> pulse(copy);
  auto sequence = qf::tween::NewSequence();
  // Five rounds of 1.5 seconds make 7.5 seconds in all. Each round has to end back at scale 1, or
  // the next would have nothing left to grow.
  for (int i = 0; i < kPulseCount; ++i) {
    sequence->Append(qf::tween::Scale(copy->transform(), kPulseScale, kPulseSeconds));
    // The callback holds a reference, not the bare pointer, because the copy is the marker's child
    // and goes with it if the team dies during the pulse.
    sequence->AppendCallback([pulse] {
      if (pulse) pulse->transform().SetLocalScale(qf::Vec3(1.0f));
    });
  }
  sequence->SetTarget(qf::Ref<qf::Object>(copy));
}

// Any camp but enemy is looked up as an event team, since MarkerOf would answer other camps with
// the player's marker. Registering a node again replaces its marker.
void MiniMap::AddInUpdateChangePosDic(qf::Transform& cTransform, int teamID, CharacterCamp characterCamp) {
  qf::Image* marker =
      MarkerOf(teamID, characterCamp == CharacterCamp::enemy ? CharacterCamp::enemy : CharacterCamp::neutrality);
  if (!marker) return;
  updateChangePosDic[cTransform.gameObject()] = &qf::RectOf(*marker->gameObject());
}

// The marker stays on the map where it last stood; a node that was never registered changes
// nothing.
void MiniMap::RemoveInUpdateChangePosDic(qf::Transform& cTransform) {
  updateChangePosDic.erase(qf::Ref<qf::GameObject>(cTransform.gameObject()));
}

// The entry itself is left in the list, so the ids after it keep their places. LateUpdate drops
// the marker from updateChangePosDic once it is gone.
void MiniMap::DestroyMarker(const std::vector<qf::Ref<qf::Image>>& list, int teamID) {
  if (teamID < 0 || static_cast<size_t>(teamID) >= list.size()) return;
  if (qf::Image* marker = list[static_cast<size_t>(teamID)].get())
    marker->gameObject()->scene().Destroy(marker->gameObject());
}

void MiniMap::OnEnemyTeamDead(int teamID) {
  DestroyMarker(enemyTeamImageList, teamID);
}

void MiniMap::OnEventCharacterTeamDead(int teamID) {
  DestroyMarker(eventCharacterTeamImageList, teamID);
}

void MiniMap::OnLevelCleanup(GM& /*gm*/) {
  if (Character* player = character.get()) RemoveInUpdateChangePosDic(player->transform());
}

// The providers and the bus can both call this object, so each tie is cut before it goes.
void MiniMap::OnDestroy() {
  participantRegistration_.Reset();
  markersRegistration_.Reset();
  Listen(false);
}

}  // namespace game
