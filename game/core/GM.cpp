/*
 * Starts and ends a game. Init loads the catalogue, the award tables and the profile, finds the
 * scene objects and then joins the bus; ResetInit ends the props in use, leaves the bus and drops
 * the run's data. ModelInit is the counterpart of Init for a test level, with fewer listeners and
 * with the player and enemies set up on the spot. Both read the bag through characterDataCache, so
 * the profile must be there before the weapons are collected.
 */
#include "game/core/GM.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Template.h"
#include "game/core/EventCenter.h"
#include "game/core/LevelAwards.h"
#include "game/core/LifebarManager.h"
#include "game/core/LoadManager.h"
#include "game/core/PathData.h"
#include "game/core/TestLevelSetUp.h"
#include "game/world/SettingData.h"

namespace game {

namespace {

// The listeners a game registers (Init) and removes (ResetInit): one list, so the two never drift.
template <class Visit>
void VisitGameListeners(GM* gm, Visit&& visit) {
  // The callbacks differ in type from line to line, so the visitor has to be generic. ResetInit
  // passes newly built callbacks, which name the same object and method as those Init added.
  visit(EventName::killed, CallBack<Character*>(gm, &GM::OnKill));
  visit(EventName::recoverHP, CallBack<int>(gm, &GM::OnRecoverHP));
  visit(EventName::CharacterAttackIncrease, CallBack<int>(gm, &GM::OnCharacterAttackIncrease));
  visit(EventName::CharacteMixHPIncrease, CallBack<int>(gm, &GM::OnCharacterMixHPIncrease));
  visit(EventName::CharacterDefenseIncrease, CallBack<int>(gm, &GM::OnCharacterDefenseIncrease));
  visit(EventName::dead, CallBack<>(gm, &GM::OnPlayerDead));
  visit(EventName::getContribution, CallBack<int, std::string>(gm, &GM::OnGetContribution));
  visit(EventName::dialogFinish, CallBack<DiaLogData>(gm, &GM::StartDialog));
  visit(EventName::ChangeSkillPoints, CallBack<int>(gm, &GM::OnChangeSkillPoints));
}

constexpr const char* kPropConfigPath = "Json/PropConfig";
constexpr const char* kSaveEventAwardDataPath = "Json/saveEventAwardData";

}  // namespace

GameWindows& GM::Windows() const {
  return providers.Require<GameWindows>();
}

void GM::Awake() {
  const std::optional<SettingData> settings = PathJsonToObj<SettingData>(PathData::SettingDataPath);
  // Without settings the volume is full.
  audioVolume = settings ? settings->audioVolume : 1.0f;
}

void GM::Update() {
  if (OnUpdate.HasListeners()) OnUpdate.Invoke();
}

void GM::InitAllPropData(const std::string& text) {
  // Looked up before parsing, and the catalogue is assigned only once parsing has succeeded, so a
  // missing provider or a parse error leaves the previous catalogue in place.
  LevelAwards& awards = providers.Require<LevelAwards>();
  propDataDic = ParsePropCatalogue(text, [&awards](const PropData& prop) { return awards.PropAction(prop); });
}

void GM::FillPopUpAwardData() {
  // Cleared first so that a second game does not append to the tables of the first; position i
  // belongs to path i.
  popUpAwardDataArr.clear();
  for (const std::string& path : PathData::popUpAwardDataPathArr) {
    popUpAwardDataArr.push_back(ResourcesJsonToObj<AwardData>(path));
  }
}

void GM::FindSceneRoots() {
  qf::Scene& scene = gameObject()->scene();
  canvas = scene.Find("Canvas");
  characterParent = scene.Find("Enemy");
  // Reset before the search, so a scene without "Canvas" or "Lifebars" leaves null here and not
  // the container of an earlier scene.
  lifebarManager = nullptr;
  if (canvas) {
    if (qf::Transform* lifebars = canvas->transform().Find("Lifebars")) {
      lifebarManager = lifebars->gameObject()->GetComponent<LifebarManager>();
    }
  }
}

void GM::CollectExistingWeapons() {
  existingWeapon.clear();
  for (const auto& [id, count] : characterDataCache->bag) {
    // The id alone decides, the count is not looked at: a bag with ids 3, 10 and 13 gives 10 and
    // 13.
    if (id >= 10 && id <= 13) existingWeapon.push_back(id);
  }
}

void GM::LoadEffectAttackData() {
  effectAttackDataList = ResourcesJsonToObj<std::vector<EffectAttackData>>(PathData::EffectAttackDataPath);
}

namespace {
std::string PropConfigText() {
  std::optional<std::string> text = LoadManager::Load<std::string>(kPropConfigPath);
  // Both setups load this text before they change anything, so a missing catalogue stops them with
  // the manager's state untouched.
  if (!text) throw qf::ResourceError(std::string("resource '") + kPropConfigPath + "' is missing");
  return *text;
}
}  // namespace

void GM::Init() {
  qf::log::Info("INit");
  InitAllPropData(PropConfigText());
  FillPopUpAwardData();
  characterDataCache = GetCharacterData();
  winCount = characterDataCache->winCount;
  CollectExistingWeapons();
  weaponDataCacheDic.clear();
  FindSceneRoots();
  // Joining the bus comes after the catalogue, profile and scene objects are in place, so the
  // handlers find them ready and an exception in an earlier step leaves no listener behind.
  VisitGameListeners(this, [](EventName name, auto listener) { EventCenter::AddListener(name, listener); });
  diaLogDataList.clear();
  isDialog = false;
  LoadEffectAttackData();
}

void GM::ModelInit() {
  qf::log::Info(" 测试模式");
  InitAllPropData(PropConfigText());
  GetCharacterData();
  FillPopUpAwardData();
  saveEventAwardData = ResourcesJsonToObj<AwardData>(kSaveEventAwardDataPath);

  // The test level replaces the profile's bag with the one from its own file; when that yields
  // nothing the bag is empty and no weapon counts as existing.
  characterDataCache->bag = PathJsonToObj<std::map<int, int>>(PathData::bagPath).value_or(std::map<int, int>{});
  CollectExistingWeapons();
  FindSceneRoots();
  weaponDataCacheDic.clear();

  // Just these two handlers join the bus here; kills, contribution, finished dialogs and skill
  // points are not registered for a test level.
  EventCenter::AddListener(EventName::recoverHP, CallBack<int>(this, &GM::OnRecoverHP));
  EventCenter::AddListener(EventName::dead, CallBack<>(this, &GM::OnPlayerDead));

  qf::GameObject* player = qf::Instantiate(PathData::PlayerPath);
  if (player) {
    providers.Require<TestPlayerSetUp>().SetUpTestPlayer(*this, *player);
    // Placed after the setup, so this position overrides one the setup may have given.
    player->transform().SetPosition(qf::Vec3(0.0f, 0.0f, 3.0f));
  }

  qf::Scene& scene = gameObject()->scene();
  // Collected once, after the player exists; an enemy that a setup call adds is not set up by this
  // loop.
  const std::vector<qf::GameObject*> enemies = scene.FindGameObjectsWithTag("Enemy");
  qf::log::Info("enemyObjs.Length: " + std::to_string(enemies.size()));
  for (qf::GameObject* enemy : enemies) providers.Require<TestEnemySetUp>().SetUpTestEnemy(*this, *enemy);
  LoadEffectAttackData();
}

void GM::EndUsingProps() {
  // Each prop removes itself from the list in OnEnd, so walk a copy, last to first.
  const std::vector<std::shared_ptr<PropBase>> props = usingPropList;
  // The copy also shares ownership, so a prop stays alive through its own OnEnd after leaving the
  // list. Props begun as A, B, C end as C, B, A.
  for (auto it = props.rbegin(); it != props.rend(); ++it) (*it)->OnEnd();
  usingPropList.clear();
}

void GM::ResetInit() {
  qf::log::Info("ResetInit");
  // Comes first because OnEnd is the props' own code: the catalogue, scene objects, profile and
  // bus handlers are all still in place while it runs.
  EndUsingProps();
  propDataDic.clear();
  popUpAwardDataArr.clear();
  canvas = nullptr;
  characterParent = nullptr;
  lifebarManager = nullptr;
  weaponDataCacheDic.clear();
  existingWeapon.clear();
  VisitGameListeners(this, [](EventName name, auto listener) { EventCenter::RemoveListener(name, listener); });
  // A dialog still showing closes after the manager has stopped listening for its end, so the
  // queue forgets it here; otherwise no dialog of a later game would ever open.
  diaLogDataList.clear();
  isDialog = false;
  // Released after the listeners are gone, so no bus event can reach a handler of this manager
  // without a profile. Whoever else shares the record keeps it alive.
  characterDataCache.reset();
  mapData.reset();
  playerO = nullptr;
  effectAttackDataList.clear();
  levelType = LevelType::normal;
  enemyCharacterList.clear();
  friendCharacterList.clear();
  neutralityCharacterList.clear();
  killedEnemyList.clear();
}

// An empty keptAs means the damaged file could not be set aside, and the player is told so.
void GMStorage::ReportCorruptSave(const std::filesystem::path& file, const std::filesystem::path& keptAs) {
  const std::string message = keptAs.empty()
                                  ? "存档文件" + file.filename().string() + "已损坏，无法另存，将使用默认数据"
                                  : "存档文件" + file.filename().string() + "已损坏，已另存为" +
                                        keptAs.filename().string() + "，将使用默认数据";
  // A damaged save can turn up before there is a manager or a window manager, so both are looked
  // up in a way that may give null, unlike Windows(), and the message then goes to the log.
  GM* gm = GM::Existing();
  if (GameWindows* windows = gm ? gm->providers.Find<GameWindows>() : nullptr) {
    windows->OpenMessageWindow(message);
  } else {
    qf::log::Info("GM: there is no window manager to show the message: " + message);
  }
}

}  // namespace game
