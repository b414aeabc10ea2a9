/*
 * Turns the level's character records into objects in two passes. The first makes each record's
 * object from a cached template and lets the loader for its camp fill in the numbers and add it to
 * the game manager's lists. The second introduces the opponents to each other, which has to wait
 * until the lists are complete. In-level events receive their characters during the first pass, so
 * gm.gameEventArr must be set before LoadGame is called. Broken data raises an error and ends the
 * loading.
 */
#include "game/level/LoadGame.h"

#include <array>
#include <map>
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/bt/BehaviorTree.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Shapes.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/ResourceStore.h"
#include "game/combat/EnemyC.h"
#include "game/combat/NeutralityC.h"
#include "game/combat/PlayerO.h"
#include "game/core/EventCenter.h"
#include "game/core/GM.h"
#include "game/core/LoadManager.h"
#include "game/core/PathData.h"
#include "game/events/GameEvent.h"
#include "game/world/EnemyBehaviorTreeActionProbabilityData.h"
#include "game/world/EnemyProgression.h"

namespace game {

namespace {

// The bystanders' record names, each the name of its template.
const std::array<const std::string*, 9> kBystanderPaths = {
    &PathData::VillageHeadPath, &PathData::Girl1Path,     &PathData::GirlFatherPath,
    &PathData::DogPath,         &PathData::DogMasterPath, &PathData::PasserbyPath,
    &PathData::MerchantPath,    &PathData::DoctorPath,    &PathData::SavedCharacterPath,
};

// The boss label: its text, colour and height above the body's capsule.
constexpr const char* kBossLabel = "头目";
const qf::Vec4 kBossLabelColor{1.0f, 0.24f, 0.24f, 1.0f};
constexpr float kBossLabelAboveCapsule = 0.13f;
// The part of an enemy template that shows it leads a team.
constexpr const char* kLeaderSash = "Sash";
// The melee templates' tree, and the trees their team leaders fight by instead (docs/ai.md). The
// ranged templates keep their own tree whatever their kind.
constexpr const char* kMeleeTree = "BehaviorTree/Bandit/Bandit";
constexpr const char* kCaptainTree = "BehaviorTree/Bandit/Captain";
constexpr const char* kEliteTree = "BehaviorTree/Bandit/Elite";

// Gives the part after the last slash, so "a/b/c" becomes "c"; a path without a slash comes back
// whole.
std::string_view FileName(std::string_view path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// An enemy of these events is handed to them: the rescues, fights and raids (not GetProp, whose
// prop another event carries).
bool EventTakesEnemies(GameEventKind kind) {
  // A range test on the enumerators' order: a kind added between SaveDoctor and DespoiTtreasury
  // takes enemies without any change here.
  const int k = static_cast<int>(kind);
  return k >= static_cast<int>(GameEventKind::SaveDoctor) && k <= static_cast<int>(GameEventKind::DespoiTtreasury) &&
         kind != GameEventKind::GetProp;
}

// Names its kinds one by one, unlike the range above: a new kind gets no bystanders until it is
// listed here.
bool EventTakesCharacters(GameEventKind kind) {
  switch (kind) {
    case GameEventKind::SaveDoctor:
    case GameEventKind::FightOvermatch:
    case GameEventKind::SaveMerchant:
    case GameEventKind::SaveDog:
    case GameEventKind::SaveGirlEvent:
    case GameEventKind::SaveCharacterEvent:
    case GameEventKind::protectVillage:
    case GameEventKind::DespoiTtreasury:
      return true;
    default:
      return false;
  }
}

// Calls hand for each event of the kind, not just the first. Entries that are not a GameEvent are
// passed over.
template <class Hand>
void HandToEvents(GM& gm, GameEventKind kind, Hand&& hand) {
  for (const std::shared_ptr<GameEventBase>& base : gm.gameEventArr) {
    auto* event = dynamic_cast<GameEvent*>(base.get());
    if (event && event->gameEventKind == kind) hand(*event);
  }
}

// The templates a level loads, each read once.
class TemplateCache {
 public:
  qf::GameObject* Instantiate(const std::string& path, qf::Transform* parent) {
    // Ten enemies with the same template cost one load and ten instantiations; the template stays
    // in the map for as long as the cache lives.
    auto it = templates_.find(path);
    if (it == templates_.end()) {
      std::optional<ObjectTemplate> loaded = LoadManager::Load<ObjectTemplate>(path);
      if (!loaded) throw qf::ResourceError("resource '" + path + "' is missing (a character of the level)");
      it = templates_.emplace(path, std::move(*loaded)).first;
    }
    qf::GameObject* object = it->second.Instantiate(parent);
    if (!object) throw qf::ResourceError("resource '" + path + "' made no object (a character of the level)");
    return object;
  }

 private:
  std::map<std::string, ObjectTemplate> templates_;
};

// Turns a missing component into an error that names the record, so the loaders can use the
// reference without a null test.
template <class T>
T& Required(qf::GameObject& object, const LevelCharacterIData& record, const char* what) {
  T* component = object.GetComponent<T>();
  if (!component) {
    throw LevelLoadingError("the template of level character '" + record.name + "' has no " + what);
  }
  return *component;
}

// A captain, an elite or a character team's leader of a melee template gets its own tree, before
// anything is written into the tree's variables.
void GiveLeaderItsTree(EnemyC& enemy, CharacterKind kind) {
  qf::BehaviorTree* tree = enemy.GetComponent<qf::BehaviorTree>();
  // A missing tree is passed over here; SetDecisionWeights, which runs next, reports it as an
  // error.
  if (!tree || tree->treePath != kMeleeTree) return;
  const char* leaderTree = nullptr;
  if (kind == CharacterKind::captain) leaderTree = kCaptainTree;
  if (kind == CharacterKind::character || kind == CharacterKind::elite) leaderTree = kEliteTree;
  // Ordinary enemies and bosses end here and keep the template's tree.
  if (!leaderTree) return;
  tree->treePath = leaderTree;
  tree->Load(leaderTree);
}

void SetDecisionWeights(EnemyC& enemy, const std::string& templateName, int wins) {
  // The template's name picks the weight set and the number of wins picks the row, so the same
  // enemy can decide differently as wins grow.
  const std::string path = DecisionWeightPath(PathData::EnemyBehaviorTreeActionProbabilityData,
                                              DecisionWeightSet(templateName), DecisionWeightRow(wins));
  const auto weights = GMStorage::ResourcesJsonToObj<EnemyBehaviorTreeActionProbabilityData>(path);
  qf::BehaviorTree* tree = enemy.GetComponent<qf::BehaviorTree>();
  if (!tree) throw LevelLoadingError("the template of level character '" + templateName + "' has no behaviour tree");
  tree->SetVariableValue("ShortDistanceProbabilityArr", weights.shortDistanceProbabilityArr);
  tree->SetVariableValue("LongDistanceProbabilityArr", weights.longDistanceProbabilityArr);
  tree->SetVariableValue("HurtProbabilityArr", weights.HurtProbabilityArr);
}

void LabelBoss(EnemyC& boss, TemplateCache& templates) {
  qf::GameObject* label = templates.Instantiate(PathData::NameTextPath, &boss.transform());
  const auto* capsule = boss.GetComponent<qf::CapsuleCollider>();
  // A capsule of height 1.8 puts the label at 1.93 in the boss's own space; without a capsule it
  // sits at 0.13. As a child of the boss, the label moves with it.
  const float height = capsule ? capsule->height : 0.0f;
  label->transform().SetLocalPosition(qf::Vec3(0.0f, height + kBossLabelAboveCapsule, 0.0f));
  if (auto* text = label->GetComponent<qf::TextMesh>()) {
    text->color = kBossLabelColor;
    text->text = kBossLabel;
  }
}

// The first object of that name below the object (the figure hangs a template's parts on its
// bones).
qf::GameObject* Below(qf::GameObject& object, std::string_view name) {
  // Depth first: a child is tested before its own children, and a whole branch is searched before
  // the next sibling. The starting object's own name is not tested.
  for (qf::Transform* child : object.transform().children()) {
    if (child->gameObject()->name == name) return child->gameObject();
    if (qf::GameObject* found = Below(*child->gameObject(), name)) return found;
  }
  return nullptr;
}

bool LeadsATeam(CharacterKind kind) {
  return kind == CharacterKind::captain || kind == CharacterKind::character || kind == CharacterKind::elite;
}

void LoadEnemy(GM& gm, qf::GameObject& object, const LevelCharacterIData& record, TemplateCache& templates) {
  EnemyC& enemy = Required<EnemyC>(object, record, "EnemyC");
  // Must come before SetDecisionWeights, or the weights would go into the tree that is then
  // replaced.
  GiveLeaderItsTree(enemy, record.characterKind);
  SetDecisionWeights(enemy, record.name, gm.winCount);
  enemy.characterKind = record.characterKind;
  enemy.characterCamp = record.characterCamp;
  enemy.teamID = record.teamID;
  object.tag = std::string(Character::kEnemyTag);
  enemy.gameEventKind = record.gameEvent;
  enemy.initialPos = record.position;
  const EnemyStatistics statistics = EnemyStatisticsFor(record.characterKind, gm.winCount);
  // Enemies begin with HP equal to mixHP, and with effective attack and defense equal to the base
  // values.
  enemy.mixHP = enemy.HP = static_cast<float>(statistics.hitPoints);
  enemy.attack = enemy.sumAttack = statistics.attack;
  enemy.defense = enemy.sumDefense = statistics.defense;
  gm.enemyCharacterList.emplace_back(&enemy);
  if (record.characterKind == CharacterKind::boss) {
    gm.bossList.emplace_back(&enemy);
    LabelBoss(enemy, templates);
  }
  if (LeadsATeam(record.characterKind)) {
    if (qf::GameObject* sash = Below(object, kLeaderSash)) sash->SetActive(true);
  }
  // Handed over last, so the event receives an enemy whose kind, team and statistics are set and
  // which is already in the lists.
  if (EventTakesEnemies(enemy.gameEventKind)) {
    HandToEvents(gm, enemy.gameEventKind, [&](GameEvent& event) { event.SetEnemy(&enemy); });
  }
}

void LoadPlayer(GM& gm, qf::GameObject& object, const LevelCharacterIData& record) {
  PlayerO& player = Required<PlayerO>(object, record, "PlayerO");
  gm.playerO = &player;
  const CharacterData& profile = *gm.GetCharacterData();
  object.name = profile.name;
  player.mixHP = profile.mixHP;
  // HP has its own field in the profile, so the player can start below mixHP, whereas ZhenQi
  // starts level with ZhenQiMix.
  player.HP = profile.HP;
  player.currentWeaponID = profile.weaponsID;
  player.attack = profile.attack;
  // The weapon's power is added to the effective attack below; the profile's attack is its base,
  // so that attack won in earlier levels counts in this one.
  player.sumAttack = profile.attack;
  player.defense = player.sumDefense = profile.defense;
  player.characterCamp = CharacterCamp::myself;
  player.ZhenQiMix = player.ZhenQi = profile.ZhenQiMix;
  player.ResurgenceChangeCount = profile.ResurgenceChangeCount;
  player.alreadyResurgenceCount = profile.alreadyResurgenceCount;
  // Needs gm.playerO and sumAttack set beforehand: with a profile attack of 20 and a weapon power
  // of 15, sumAttack ends at 35. Setting sumAttack afterwards would lose the weapon's share.
  gm.ChangeWeapon(player.currentWeaponID);
  gm.friendCharacterList.emplace_back(&player);
}

void LoadBystander(GM& gm, qf::GameObject& object, const LevelCharacterIData& record) {
  NeutralityC& neutral = Required<NeutralityC>(object, record, "NeutralityC");
  neutral.characterCamp = CharacterCamp::neutrality;
  gm.neutralityCharacterList.emplace_back(&neutral);
  object.tag = NeutralityC::kNeutralityTag;
  neutral.gameEventKind = record.gameEvent;
  if (EventTakesCharacters(neutral.gameEventKind)) {
    HandToEvents(gm, neutral.gameEventKind, [&](GameEvent& event) { event.SetEventCharacter(&neutral); });
  }
}

// Sets no statistics, so a friend keeps those of its template; a component of type Character is
// enough.
void LoadFriend(GM& gm, qf::GameObject& object, const LevelCharacterIData& record) {
  qf::log::Info(object.name);
  gm.friendCharacterList.emplace_back(&Required<Character>(object, record, "Character"));
}

}  // namespace

std::string CharacterTemplatePath(std::string_view recordName) {
  const CharacterTemplateName parsed = ParseCharacterTemplateName(recordName);
  const auto numbered = [&](const auto& paths, const char* family) -> std::string {
    // Numbers in names start at 1 and the arrays at 0: "Enemy_3" selects enemyPathArr[2], while 0
    // or a number past the end throws.
    if (parsed.number < 1 || static_cast<std::size_t>(parsed.number) > paths.size()) {
      throw LevelLoadingError("there is no " + std::string(family) + " template for level character '" +
                              std::string(recordName) + "'");
    }
    return paths[static_cast<std::size_t>(parsed.number - 1)];
  };
  switch (parsed.family) {
    case CharacterTemplateName::Family::enemy:
      return numbered(PathData::enemyPathArr, "enemy");
    case CharacterTemplateName::Family::boss:
      return numbered(PathData::bossPathArr, "boss");
    case CharacterTemplateName::Family::other:
      break;
  }
  for (const std::string* path : kBystanderPaths) {
    if (FileName(*path) == recordName) return *path;
  }
  // A name that matches nothing ends up here too, so a misspelled bystander gets the player's
  // template and is caught only if that template lacks the component its camp needs.
  return PathData::PlayerPath;
}

void LoadGame(GM& gm, const std::vector<LevelCharacterIData>& characters) {
  qf::GameObject* root = gm.characterParent.get();
  if (!root) throw LevelLoadingError("there is no character root (the scene object \"Enemy\") to load a level into");
  // Root and player are checked before the lists are cleared, so a level refused here leaves the
  // previous lists as they were.
  bool hasPlayer = false;
  for (const LevelCharacterIData& record : characters)
    hasPlayer = hasPlayer || record.characterCamp == CharacterCamp::myself;
  if (!hasPlayer) throw LevelLoadingError("the level has no player to load");

  // The loaders only append, so whatever stayed in these lists would be carried into the new
  // level.
  gm.playerKillCount = 0;
  gm.enemyCharacterList.clear();
  gm.neutralityCharacterList.clear();
  gm.friendCharacterList.clear();
  gm.killedEnemyList.clear();
  gm.bossList.clear();
  gm.playerO = nullptr;

  TemplateCache templates;
  for (const LevelCharacterIData& record : characters) {
    qf::GameObject* object = templates.Instantiate(CharacterTemplatePath(record.name), &root->transform());
    object->transform().SetPosition(record.position);
    if (auto* source = object->GetComponent<qf::AudioSource>()) source->volume = gm.audioVolume;
    // Set before the camp's loader runs, because LoadPlayer replaces it with the profile's name.
    object->name = record.name;
    switch (record.characterCamp) {
      case CharacterCamp::enemy:
        LoadEnemy(gm, *object, record, templates);
        break;
      case CharacterCamp::myself:
        LoadPlayer(gm, *object, record);
        break;
      case CharacterCamp::neutrality:
        LoadBystander(gm, *object, record);
        break;
      case CharacterCamp::friend_:
        LoadFriend(gm, *object, record);
        break;
    }
  }

  // A record may stand before those of its opponents, so targets are given out only now that
  // everyone exists.
  qf::GameObject* playerObject = gm.playerO ? gm.playerO->gameObject() : nullptr;
  for (const qf::Ref<Character>& c : gm.enemyCharacterList) {
    // The friendly list includes the player, whom LoadPlayer added, so enemies may turn to friends
    // as well; the tree's "TargetEntity" is the player regardless.
    c->GetNearllyOppsizeCharacter(gm.friendCharacterList, Character::GetCharacterMethod::create);
    if (auto* tree = c->GetComponent<qf::BehaviorTree>()) {
      tree->SetVariableValue("TargetEntity", qf::Ref<qf::GameObject>(playerObject));
    }
  }
  for (const qf::Ref<Character>& c : gm.friendCharacterList) {
    c->GetNearllyOppsizeCharacter(gm.enemyCharacterList, Character::GetCharacterMethod::create);
  }
  // gm.playerO needs no test: a record of the camp myself was required above, and LoadPlayer
  // either sets it or throws.
  gm.playerO->GetNearllyOppsizeCharacter(gm.enemyCharacterList, Character::GetCharacterMethod::create);

  gm.Windows().OpenFightPanel();
  // Sent last, so listeners find the lists filled, the opponents assigned and the battle HUD
  // requested.
  EventCenter::Broadcast<PlayerC*>(EventName::LoadGameFinish, gm.playerO.get());
}

}  // namespace game
