/*
 * Gives the rescue events their loading steps and their helpers for speech, facing, visibility and
 * minimap markers. Init registers two listeners that remove themselves when they run and pass on
 * to Populate and then OnLevelLoaded in the subclass. The player's object is stored just before
 * OnLevelLoaded. The character and marker helpers do nothing when their character, behaviour tree
 * or minimap is absent, so subclasses can call them without checking.
 */
#include "game/events/RescueEvent.h"

#include <cmath>
#include <utility>

#include "engine/bt/BehaviorTree.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/combat/PlayerC.h"
#include "game/core/GM.h"
#include "game/hud/MiniMap.h"

namespace game {

namespace {

// Searches the scene that holds the level's characters on each call and keeps no pointer, so a
// minimap from an earlier level is not reused.
MiniMap* FindLevelMiniMap() {
  GM* gm = GM::Existing();
  if (!gm || !gm->characterParent) return nullptr;
  return gm->characterParent->scene().FindObjectOfType<MiniMap>();
}

}  // namespace

RescueEvent::RescueEvent(GameEventKind kind, std::string className, std::vector<std::string> lines,
                         std::size_t portraits)
    : dialogDescArr(std::move(lines)),
      characterHeadPortraitArr(portraits),
      kind_(kind),
      className_(std::move(className)) {}

void RescueEvent::Init() {
  gameEventKind = kind_;
  // Clips are rebuilt from scratch so that index i stays the clip of line i after a repeated Init.
  audioClipArr.clear();
  for (std::size_t i = 0; i < dialogDescArr.size(); ++i) audioClipArr.push_back(VoiceClipPath(className_, i));
  EventCenterAddListener(EventName::createLevelCharacterIData,
                         CreateLevelCharacterIDataListener(this, &RescueEvent::OnCreateLevelCharacterIData));
  EventCenterAddListener(EventName::LoadGameFinish, CallBack<PlayerC*>(this, &RescueEvent::OnLoadGameFinish));
}

void RescueEvent::OnCreateLevelCharacterIData(std::vector<MapGridData>* cells,
                                              std::vector<CharacterTeamData>* enemyTeams,
                                              std::vector<LevelCharacterIData>* characters, const MapData* /*map*/,
                                              const MapCityData* city, float gridLength) {
  EventCenterRemoveListener(EventName::createLevelCharacterIData,
                            CreateLevelCharacterIDataListener(this, &RescueEvent::OnCreateLevelCharacterIData));
  // The pointers are dereferenced here, so cells, teams, characters and city must not be null.
  RescuePopulation population{*GM::Instance(), *cells, *enemyTeams, *characters, *city, gridLength, kind_};
  Populate(population);
}

void RescueEvent::OnLoadGameFinish(PlayerC* player) {
  EventCenterRemoveListener(EventName::LoadGameFinish, CallBack<PlayerC*>(this, &RescueEvent::OnLoadGameFinish));
  if (!player) return;
  playerObject = player->gameObject();
  OnLevelLoaded(*player);
}

// The line must exist, since at throws std::out_of_range. A portrait or clip index out of range
// gives an empty string instead, so lines can be queued before Init has filled the clips.
void RescueEvent::Say(std::size_t line, std::size_t portrait) {
  DiaLogData dialog;
  dialog.desc = dialogDescArr.at(line);
  dialog.sprite = portrait < characterHeadPortraitArr.size() ? characterHeadPortraitArr[portrait] : std::string();
  dialog.audiopClip = line < audioClipArr.size() ? audioClipArr[line] : std::string();
  GM::Instance()->AddDialog(dialog);
}

void RescueEvent::Face(Character& character, const qf::Vec3& point) {
  const qf::Vec3 from = character.transform().position();
  const float dx = point.x - from.x;
  const float dz = point.z - from.z;
  // Closer than 0.0001 units on the ground plane there is no usable direction, so the character
  // keeps its rotation.
  if (dx * dx + dz * dz < 1e-8f) return;
  // With dx first, yaw is measured from the z axis towards x: an offset of (1, 0) gives 90
  // degrees, (0, 1) gives 0 and (0, -1) gives 180.
  const float yaw = std::atan2(dx, dz) * 57.29577951308232f;
  // Pitch and roll are set to 0, so any tilt the character had is lost.
  character.transform().SetEulerAngles(qf::Vec3(0.0f, yaw, 0.0f));
}

void RescueEvent::FaceCharacter(Character* character, const Character* other) {
  if (character && other) Face(*character, other->transform().position());
}

void RescueEvent::SetShown(Character* character, bool shown) {
  if (character) character->gameObject()->SetActive(shown);
}

void RescueEvent::TellPlayer(Character* character, qf::GameObject* player) {
  if (!character) return;
  if (auto* tree = character->GetComponent<qf::BehaviorTree>()) {
    tree->SetVariableValue("PlayerEntity", qf::Ref<qf::GameObject>(player));
  }
}

void RescueEvent::IconFlicker(int teamID, CharacterCamp camp) {
  if (MiniMap* miniMap = FindLevelMiniMap()) miniMap->IconFlicker(teamID, camp);
}

void RescueEvent::ShowTeamIcon(int teamID, CharacterCamp camp, bool shown) {
  if (MiniMap* miniMap = FindLevelMiniMap()) {
    // A team may have no marker for this camp, in which case nothing changes.
    if (qf::Image* marker = miniMap->MarkerOf(teamID, camp)) marker->gameObject()->SetActive(shown);
  }
}

}  // namespace game
