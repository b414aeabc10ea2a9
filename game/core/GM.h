#pragma once
// The game manager: one long-lived scene object (GM::Instance()) holding the state of the current
// run (profile cache, the level's data and character lists, counters, props in use, the level's
// in-level events, the dialog queue) and driving the flow between the start window, the hub and
// the levels. A game is the span from Init() to ResetInit(); the manager's bus listeners exist
// exactly during it. Storage operations come from GMStorage; what the manager asks of the modules
// above it (the window manager, the level's participants, the awards, the player) goes through
// `providers` (Providers.h).

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/CallBack.h"
#include "game/core/CallBackList.h"
#include "game/core/GMStorage.h"
#include "game/core/GameWindows.h"
#include "game/core/LevelPropAndEvent.h"
#include "game/core/Providers.h"
#include "game/core/SceneSingleton.h"
#include "game/world/AwardData.h"
#include "game/world/CharacterData.h"
#include "game/world/CharacterKind.h"
#include "game/world/CharacterTeamData.h"
#include "game/world/DiaLogData.h"
#include "game/world/EffectAttackData.h"
#include "game/world/LevelCharacterIData.h"
#include "game/world/LevelType.h"
#include "game/world/MapData.h"
#include "game/world/MapGridData.h"
#include "game/world/PropCatalogue.h"
#include "game/world/WeaponData.h"

namespace qf {
class GameObject;
struct Material;
}  // namespace qf

namespace game {

class Character;
class EnemyC;
class LifebarManager;
class PlayerO;

// An enemy killed in the level, with its kind: the victory settlement counts the elites after the
// level's characters have been destroyed.
struct KilledEnemy {
  qf::Ref<Character> character;
  CharacterKind characterKind = CharacterKind::normal;
};

class GM : public SceneSingleton<GM>, public GMStorage {
 public:
  // Fields, in the order the game declares them.
  qf::Ref<LifebarManager> lifebarManager;  // the lifebar container "Canvas/Lifebars"
  qf::Ref<PlayerO> playerO;                // the player character of the current level
  qf::Ref<qf::GameObject> canvas;          // the UI root, the scene object "Canvas"
  bool isUI = false;                       // a modal window covers the battle
  std::vector<qf::Ref<EnemyC>> bossList;
  qf::Ref<qf::GameObject> characterParent;  // the scene object "Enemy", parent of every character
  std::vector<qf::Ref<Character>> enemyCharacterList;
  std::vector<qf::Ref<Character>> friendCharacterList;
  std::vector<qf::Ref<Character>> neutralityCharacterList;
  PropCatalogue propDataDic;
  std::vector<KilledEnemy> killedEnemyList;
  std::vector<AwardData> popUpAwardDataArr;  // one per PathData::popUpAwardDataPathArr
  AwardData saveEventAwardData;
  std::shared_ptr<CharacterData> characterDataCache;  // the profile of the current run
  std::map<int, std::shared_ptr<WeaponData>> weaponDataCacheDic;
  std::vector<int> existingWeapon;  // weapon ids (10 to 13) that the bag holds
  int winCount = 0;
  std::optional<MapData> mapData;  // the level being played
  float mapGridLength = 15.0f;
  int mapGridCount = 20;
  std::vector<CharacterTeamData> enemyTeamDataList;
  std::vector<CharacterTeamData> eventCharacterTeamDataList;
  int playerKillCount = 0;
  int contribution = 0;
  std::vector<std::shared_ptr<PropBase>> usingPropList;
  bool isDialog = false;
  std::vector<DiaLogData> diaLogDataList;
  std::vector<std::shared_ptr<GameEventBase>> gameEventArr;
  LevelType levelType = LevelType::normal;
  std::vector<EffectAttackData> effectAttackDataList;
  CallBackList<> OnUpdate;  // per-frame hook (lifebars follow their characters through it)
  float audioVolume = 1.0f;

  // What the modules above the core provide to it (the window manager, level participants,
  // awards, the player); see Providers.h.
  Providers providers;

  // On creation: reads the settings.
  void Awake() override;
  // Every frame: runs OnUpdate.
  void Update() override;

  // Life cycle of a game.
  void Init();
  void ModelInit();
  void ResetInit();
  void CleanSence();
  void OnWin();
  void OverThisGame();
  void SetGameEventArr(std::vector<std::shared_ptr<GameEventBase>> events);

  // Dialog queue.
  void AddDialog(const DiaLogData& dialog);
  void AddDialog(const std::string& text);
  void StartDialog(DiaLogData finished);

  // Map building (GMMap.cpp).
  enum class RenderingMode { Opaque = 0, Cutout = 1, Fade = 2, Transparent = 3 };
  // The level's map of a land under the scene object "Map" (created when missing; what it holds
  // stays): the land's terrain, an obstacle box of side gridLength on every wall cell and a floor
  // under all cells, on one object "BoxColliderParent", then the navigation mesh, built at once.
  // Throws when the land, its grid or its terrain does not exist.
  void CreateMapCollider(int land, float gridLength, float gridCount);
  // The map editor's view of a land: "Map" emptied, a translucent cube per cell that is not open
  // ground, city interior or gate (named "column_row", in the cell's colour), the terrain, and a
  // navigation mesh.
  void CreateMap(int land, float gridLength, float gridCount);
  // Blend factors, depth writing, keywords and queue of a drawing mode; other values change nothing.
  static void SetMaterialRenderingMode(qf::Material& material, RenderingMode mode);
  // Cell colours compared by the sum of the colour differences (below 0.05); alpha is ignored.
  static bool Approximate(const glm::vec4& a, const glm::vec4& b);
  // The 400 cells of a land, from its grid resource; throws for a land outside 0 to 9.
  static std::vector<MapGridData> LandGrid(int land);
  // The scene root "Map", created when there is none. Only a root counts: the battle HUD's
  // minimap has an object of that name too.
  qf::GameObject& MapRoot();
  qf::GameObject* ExistingMapRoot() const;

  // Level population (GMPopulation.cpp).
  // Who stands where in a level of this land: the cells are classified, a city of the land is
  // drawn, the level's events and props add their people (the broadcast createLevelCharacterIData,
  // LevelPopulationEvent.h), then the player, 8 to 12 normal teams, 3 or 4 elite teams and the
  // boss are placed, each on its own cell. Fills enemyTeamDataList (team 0 is the boss's) and
  // resets eventCharacterTeamDataList. Throws PopulationError when the land has too few cells.
  std::vector<LevelCharacterIData> CreateLevelCharacterIData(const MapData& map);
  static glm::vec3 RandomLevelCharacterPosition(const glm::vec2& cell, float gridLength, int memberIndex);
  // An enemy template name for the kind, by the wins of this game.
  std::string RandomEnemyName(CharacterKind kind) const;
  // The treasury building "Prefab/Treasury" under "Map" on its site, its door turned to the side
  // the cell's colour gives; the raid takes its components from the returned object.
  qf::GameObject* CreateTreasury(const MapGridData& cell);

  // Catalogues and awards (GM.cpp, GMAwards.cpp).
  // The prop catalogue from the text of "Json/PropConfig".
  void InitAllPropData(const std::string& text);
  // The skill catalogue from the text of "Json/SkillConfig", indexed by id, with its actions bound.
  std::vector<SkillData> GetAllSkillData(const std::string& text);
  static int RandomForArr(const std::vector<double>& weights);
  static std::optional<AwardInfo> RandomAward(const AwardData& table);
  static std::vector<AwardInfo> RandomDifferentAwards(const AwardData& table, int n);
  // Draws an award and pays it: a weapon not on hand joins the weapons (and the bag), a lasting
  // item goes into the bag, anything else acts at once; the item notice opens. Nothing drawn,
  // nothing paid.
  std::optional<AwardInfo> GetRandomAward(const AwardData& table);
  // Pays an award drawn elsewhere as GetRandomAward pays its own (a treasure carrier's drop, which
  // a prop may have raised first).
  void PayDrawnAward(const AwardInfo& award);
  // Pays an award chosen elsewhere (the clearing window's merit): a weapon not on hand joins the
  // weapons (and the bag), the item's action runs with the count, the item notice opens.
  void GetAward(const AwardInfo& award);
  void GetGoodsInBag(const std::optional<AwardInfo>& award);
  // An award of props to keep (events): into the owned props, with the scrolling report.
  void GetPropInCharacterData(const AwardInfo& award);
  // The props chosen for a level: each owned prop is used up (its count goes down by one) and an
  // object of the class its picture names is created and initialised, in order.
  void UseProp(const std::vector<int>& ids);
  void UseProp(const std::vector<std::shared_ptr<PropBase>>& props);

  // Profile.
  std::shared_ptr<CharacterData> GetCharacterData();
  // The saved profile with its four dictionaries, or null when no profile is saved.
  std::shared_ptr<CharacterData> GetFileCharacterData();
  // Writes the profile, compact and without its lands (they have their own file); false when this
  // run does not save.
  bool SaveCharacterData(const CharacterData& profile);
  // The hub's save button: the profile and its four dictionaries are written, the game ends, the
  // start window opens and the player is told "保存成功" (or kNotSavingMessage when this run does
  // not save).
  void SaveGameFromHub();
  // The start window's load button: the saved profile becomes the running one, a game begins and
  // the profile file is deleted (only a new save can be loaded again). False when none is saved.
  bool LoadSavedGame();
  // The settings window closed with this volume (0 to 1): kept here and in the settings file.
  void SaveAudioVolume(float volume);
  // Prop actions: these only broadcast, so that the profile and the live player both change.
  void CharacterAttackIncrease(int value);
  void CharacterMixHPIncrease(int value);
  void CharacterDefenseIncrease(int value);

  // Weapons (ids 10 to 13).
  enum class DataKind { initial = 0, normal = 1 };
  // The save file (normal) or initial resource (initial) of a weapon; nothing outside 10 to 13.
  static std::optional<std::string> GetWeaponDataPath(int id, DataKind kind);
  // The cached record (the smithy raises its power for the rest of the game), else the save
  // file's, else the initial record, which is then written to the save file. Throws for an id
  // outside 10 to 13.
  std::shared_ptr<WeaponData> GetWeaponData(int id);
  // Compact, to the save file of the record's id (ids other than 10 to 12 go to the fourth file).
  static void SaveWeaponData(const WeaponData& weapon);
  // The record in a weapon's save file; nothing when it is missing or unusable, including a record
  // whose ID is not the weapon the file belongs to (the file is then set aside as corrupt).
  static std::optional<WeaponData> LoadWeaponData(std::string_view path);
  // Puts weapon `id` in the player's hand (the WeaponWielder provider) and moves its power into the
  // player's sumAttack; the player must exist.
  void ChangeWeapon(int id);

  // Bus handlers registered by Init.
  void OnKill(Character* character);
  void OnRecoverHP(int value);
  void OnCharacterAttackIncrease(int value);
  void OnCharacterMixHPIncrease(int value);
  void OnCharacterDefenseIncrease(int value);
  void OnPlayerDead();
  void OnGetContribution(int value, std::string reason);
  void OnChangeSkillPoints(int value);

  // The window manager; MissingProvider when there is none.
  GameWindows& Windows() const;

 private:
  void FillPopUpAwardData();
  void FindSceneRoots();
  void CollectExistingWeapons();
  void LoadEffectAttackData();
  void EndUsingProps();
  void DestroyChildrenOf(qf::GameObject* parent);
  void UpdateMapUniformity(CharacterData& profile);
  CharacterData& Profile(const char* operation);
  const PropData& CatalogueEntry(int id, const char* operation) const;
  // Adds a weapon id not on hand to the weapons and the bag; false for anything else.
  bool TakeFoundWeapon(const AwardInfo& award);
  // The record ChangeWeapon equips: the cached one, else the save file's, else the initial one
  // (which is then written to the save file); the record is cached.
  std::shared_ptr<WeaponData> WeaponRecordForEquipping(int id);
};

}  // namespace game
