#pragma once
// The battle HUD's minimap: the land's grid picture in the HUD's top-right corner with a marker
// for the player, one for the boss and one per enemy team and per event team. Team markers sit on
// their team's cell; the markers of the player, the boss and any character registered with
// AddInUpdateChangePosDic follow their character every frame and turn with it. A team that dies
// loses its marker, but keeps its entry in the marker lists, so every team is still addressed by
// its id. Events and props pulse a marker (IconFlicker) once the minimap announces itself on the
// bus (`MiniMapInitFinish`, CallBack<MiniMap*>).
//
// The battle HUD adds it to its node `MiniMapObj`, whose first child carries the map's image; the
// map's first child is the player's marker, the template every other marker is copied from. The
// map's other children (its frame) stay drawn over the markers.
//
// While it lives it takes part in the level (LevelParticipant, order CleanupOrder::kMiniMap: the
// player's marker stops following at the end of a level) and serves the bookkeeping of a death
// (LevelMiniMap: the boss's marker stops following when the last boss dies).

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/LevelMiniMap.h"
#include "game/core/LevelParticipant.h"
#include "game/core/Providers.h"
#include "game/world/CharacterCamp.h"

namespace game {

class Character;

class MiniMap : public qf::Component, public LevelParticipant, public LevelMiniMap {
 public:
  // Where the map sits on the minimap node: anchored at its top-right corner.
  static constexpr qf::Vec2 kMapAnchoredPosition{-110.0f, -110.0f};
  static constexpr qf::Vec2 kMapSize{220.0f, 220.0f};
  // Marker colours.
  static constexpr qf::Vec4 kBossColor{1.0f, 0.0f, 0.0f, 1.0f};
  static constexpr qf::Vec4 kCharacterLedEnemyTeamColor{0.85f, 0.35f, 0.45f, 1.0f};
  static constexpr qf::Vec4 kEnemyTeamColor{0.35f, 0.2f, 0.2f, 1.0f};
  static constexpr qf::Vec4 kCharacterLedEventTeamColor{0.0f, 0.0f, 1.0f, 1.0f};
  static constexpr qf::Vec4 kEventTeamColor{0.2f, 0.8f, 0.8f, 1.0f};
  // A pulse: the marker's translucent copy grows to kPulseScale times its size over kPulseSeconds
  // and snaps back, kPulseCount times; the copy then stays on the marker at its normal size.
  static constexpr int kPulseCount = 5;
  static constexpr float kPulseSeconds = 1.5f;
  static constexpr float kPulseScale = 5.0f;
  static constexpr float kPulseOpacityDrop = 0.6f;

  // The land's minimap picture, "Texture/Map/Map" + land + "GridSprite".
  static std::string GridSpritePath(int land);

  qf::Ref<qf::Image> map;                          // the minimap picture (first child of the node)
  qf::Ref<qf::Image> anchor;                       // the player's marker (first child of the map)
  qf::Ref<qf::Image> bossImage;                    // the boss's marker
  qf::Ref<qf::RectTransform> playerRectTransform;  // the player marker's rectangle
  qf::Ref<Character> character;                    // the player
  qf::Ref<Character> bossCharacter;                // the first boss of the level
  qf::Ref<qf::RectTransform> bossRectTransform;    // the boss marker's rectangle
  // Markers by team id. Entry 0 of the enemy teams is the boss's marker. A dead team's entry stays
  // (its marker gone); an id with no team has an empty entry.
  std::vector<qf::Ref<qf::Image>> enemyTeamImageList;
  std::vector<qf::Ref<qf::Image>> eventCharacterTeamImageList;
  // Markers that follow a moving node (by its object) every frame.
  std::map<qf::Ref<qf::GameObject>, qf::Ref<qf::RectTransform>> updateChangePosDic;

  // Builds the minimap for the level the game manager has populated, then announces it.
  void Start() override;
  // Every frame, after the characters have moved: the following markers take their node's place
  // and heading.
  void LateUpdate() override;
  void OnDestroy() override;

  // Pulses the marker of team `teamID`: camp `enemy` an enemy team's (0: the boss's), camp
  // `neutrality` an event team's, any other camp the player's. A team without a marker (dead, or
  // an id outside the lists) is not pulsed.
  void IconFlicker(int teamID, CharacterCamp characterCamp);
  // From now on the marker of team `teamID` (an enemy team's for camp `enemy`, else an event
  // team's) follows `cTransform`; nothing for a team without a marker.
  void AddInUpdateChangePosDic(qf::Transform& cTransform, int teamID, CharacterCamp characterCamp);
  void RemoveInUpdateChangePosDic(qf::Transform& cTransform) override;

  // The marker of a team, or null when it has none (dead, or an id outside the lists).
  qf::Image* MarkerOf(int teamID, CharacterCamp characterCamp) const;
  // Where a world point lies on the map, from the picture's top-left corner.
  qf::Vec2 MapPosition(const qf::Vec3& world) const;

  // Bus listeners: a whole team died.
  void OnEnemyTeamDead(int teamID);
  void OnEventCharacterTeamDead(int teamID);

  // GM.CleanSence: the player's marker stops following.
  void OnLevelCleanup(GM& gm) override;

  void Fields(qf::FieldVisitor& v) override;

 private:
  void Listen(bool on);
  void PlaceMap();
  void TakePlayerMarker();
  void CreateEnemyTeamMarkers();
  void CreateEventTeamMarkers();
  // A copy of the player's marker on the map, named, coloured, at scale 1.
  qf::Image& CopyMarker(const std::string& name, const qf::Vec4& color);
  void PlaceOnCell(qf::Image& marker, const qf::Vec2& cell) const;
  static void DestroyMarker(const std::vector<qf::Ref<qf::Image>>& list, int teamID);
  float MapWidth() const;

  bool listening_ = false;
  ProviderRegistration participantRegistration_;
  ProviderRegistration markersRegistration_;
};

}  // namespace game
