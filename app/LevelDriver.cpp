/*
 * Adds driver requests that start a level, list its characters, move them and strike one with a
 * single blow. AddLevelRequests registers the handlers; those that take arguments split the
 * request's rest into words, parse numbers strictly and answer a bad one with an Error reply.
 * Instance ids tie the requests together: "characters" reports them, and "place", "warp" and "hit"
 * look them up again among the children of the GM's characterParent. "level" and "hit" can run
 * frames themselves before they reply, so the game may have moved on by the time the answer is
 * sent.
 */
#include "app/LevelDriver.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/bt/BehaviorTree.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/resources/Template.h"
#include "game/combat/Character.h"
#include "game/combat/EffectAttack.h"
#include "game/combat/EnemyC.h"
#include "game/combat/PlayerO.h"
#include "game/combat/StraightFlightEffectAttack.h"
#include "game/core/EventCenter.h"
#include "game/core/EventName.h"
#include "game/core/GM.h"
#include "game/core/Launcher.h"
#include "game/core/PathData.h"
#include "game/events/GameEvent.h"
#include "game/events/GameEventRegistry.h"
#include "game/level/LevelStartup.h"
#include "game/ui/UIManager.h"

namespace app {

namespace {

using nlohmann::json;

json Error(const std::string& message) {
  return {{"ok", false}, {"error", message}};
}

// Runs of white space count as one separator and an empty text gives no words. There is no
// quoting, so an argument cannot contain a space.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The whole text must be one number in T's range: "", "12x" and "+5" give nothing, as does "-1"
// for an unsigned T. For float, from_chars also accepts "inf" and "nan", so callers have to check
// for those themselves.
template <class T>
std::optional<T> Number(const std::string& text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

const char* CampName(game::CharacterCamp camp) {
  switch (camp) {
    case game::CharacterCamp::enemy:
      return "enemy";
    case game::CharacterCamp::friend_:
      return "friend";
    case game::CharacterCamp::neutrality:
      return "neutrality";
    case game::CharacterCamp::myself:
      return "myself";
  }
  return "?";
}

const char* KindName(game::CharacterKind kind) {
  switch (kind) {
    case game::CharacterKind::normal:
      return "normal";
    case game::CharacterKind::boss:
      return "boss";
    case game::CharacterKind::character:
      return "character";
    case game::CharacterKind::elite:
      return "elite";
    case game::CharacterKind::captain:
      return "captain";
  }
  return "?";
}

json Vector(const qf::Vec3& v) {
  return json::array({v.x, v.y, v.z});
}

json Describe(const game::Character& c) {
  json d{{"id", c.gameObject()->InstanceId()},
         {"name", c.gameObject()->name},
         {"camp", CampName(c.characterCamp)},
         {"team", c.teamID},
         {"hp", c.HP},
         {"maxHp", c.mixHP},
         {"attack", c.sumAttack},
         {"defense", c.sumDefense},
         {"dead", c.isDead()},
         {"state", static_cast<int>(c.characterState)},
         {"active", c.gameObject()->activeInHierarchy()},
         {"position", Vector(c.transform().position())}};
  // These keys depend on the character: "kind" needs an EnemyC, and "detected" also needs a tree
  // holding a bool of that name. A reader of the reply must take a missing key as unknown, not as
  // false.
  if (const auto* enemy = dynamic_cast<const game::EnemyC*>(&c)) {
    d["kind"] = KindName(enemy->characterKind);
    // Whether its tree has found its target (the tree's "Detected").
    if (const auto* tree = enemy->GetComponent<qf::BehaviorTree>()) {
      if (const bool* detected = tree->GetVariableValue<bool>("Detected")) d["detected"] = *detected;
    }
  }
  if (c.gameEventKind != game::GameEventKind::none) d["event"] = game::GameEventKindName(c.gameEventKind);
  return d;
}

// Searches only the direct children of characterParent. An id that belongs to a child without a
// Character gives null, the same as an id not found. The pointer is borrowed and must not be kept
// across frames, which may destroy the object.
game::Character* CharacterWithId(game::GM& gm, std::uint64_t id) {
  if (!gm.characterParent) return nullptr;
  for (qf::Transform* child : gm.characterParent->transform().children()) {
    if (child->gameObject()->InstanceId() != id) continue;
    return child->gameObject()->GetComponent<game::Character>();
  }
  return nullptr;
}

std::optional<game::GameEventKind> EventKindNamed(const std::string& name) {
  // Starts at 1, so the kind with value 0 cannot be asked for by name.
  for (int v = 1; v < game::kGameEventKindCount; ++v) {
    const auto kind = static_cast<game::GameEventKind>(v);
    if (game::GameEventKindName(kind) == name) return kind;
  }
  return std::nullopt;
}

std::optional<game::LevelType> LevelTypeNamed(const std::string& name) {
  if (name == "normal") return game::LevelType::normal;
  if (name == "foundState") return game::LevelType::foundState;
  if (name == "occupy") return game::LevelType::occupy;
  if (name == "guard") return game::LevelType::guard;
  return std::nullopt;
}

// The Launcher opens the title a few frames into the run; a level started before that would lie
// under the title, its HUD covered. The frames until the Launcher has started run first.
void WaitForTheTitle(qf::Engine& engine, const std::function<void()>& stepFrame) {
  // Bounds the wait, so that a Launcher that does not start cannot hang the request; after 600
  // frames, ten seconds of game time at 1/60 s each, the level is started anyway.
  constexpr int kMostFrames = 600;
  for (int frame = 0; frame < kMostFrames; ++frame) {
    // Looked up again for each frame, since the step in between may have removed it.
    const auto* launcher = engine.scene().FindObjectOfType<game::Launcher>();
    if (!launcher || launcher->started()) return;
    stepFrame();
  }
}

json StartLevel(qf::Engine& engine, const std::string& rest, const std::function<void()>& stepFrame) {
  constexpr const char* kUsage = "usage: level LAND [WINS] [TYPE] [EVENT ...]";
  const std::vector<std::string> words = Words(rest);
  if (words.empty()) return Error(kUsage);
  const std::optional<int> land = Number<int>(words[0]);
  std::size_t next = 1;
  std::optional<int> wins = 0;
  // WINS may be left out, so the second word is read as a count unless it names an event or a
  // level type. "3 guard" keeps 0 wins and reads on from word 1; "3 12 guard" takes 12 wins and
  // reads on from word 2. A misspelt name in this place is therefore reported as a bad WINS.
  if (words.size() > 1 && !EventKindNamed(words[1]) && !LevelTypeNamed(words[1])) {
    wins = Number<int>(words[1]);
    next = 2;
  }
  if (!land || *land < 0 || *land > 9) return Error(std::string(kUsage) + " (LAND 0 to 9)");
  if (!wins || *wins < 0 || *wins > 1000) return Error(std::string(kUsage) + " (WINS 0 to 1000)");
  game::DirectLevel level{*land, *wins, false, {}};
  if (next < words.size()) {
    if (const std::optional<game::LevelType> type = LevelTypeNamed(words[next])) {
      level.levelType = *type;
      ++next;
    }
  }
  const game::GameEventRegistry& registry = game::GameEventRegistry::Instance();
  // Everything left must be an event that has a registered class. The words are all checked before
  // a frame is run or the level started, so a refused request leaves the game as it was.
  for (; next < words.size(); ++next) {
    const std::optional<game::GameEventKind> kind = EventKindNamed(words[next]);
    if (!kind || !registry.HasClass(*kind)) return Error("there is no in-level event '" + words[next] + "' to start");
    level.events.push_back(*kind);
  }
  if (!game::UIManager::uIManager) return Error("levels start only in the game's scene");
  WaitForTheTitle(engine, stepFrame);
  game::GM& gm = *game::GM::Instance();
  game::StartLevelDirectly(gm, level);
  // Read back from the GM after the start, so the reply tells what the level really holds and not
  // what was asked for.
  return {{"ok", true},
          {"land", gm.mapData->id},
          {"name", gm.mapData->name},
          {"wins", gm.winCount},
          {"characters", gm.characterParent ? gm.characterParent->transform().children().size() : 0},
          {"events", gm.gameEventArr.size()}};
}

// A test tool: the player stands DISTANCE units (3 by default) from the target (a character by
// id, or any object by its scene path) on the line towards where he stood (or, with "front", in
// front of the target, where it looks), facing it, as if he had
// walked there; the characters' own senses decide what follows. A character's height is taken, or
// the player keeps his own for another object.
json Warp(qf::Engine& engine, const std::string& rest) {
  const std::vector<std::string> words = Words(rest);
  constexpr const char* kUsage = "usage: warp ID|PATH [DISTANCE [front]] (DISTANCE 0 to 100)";
  if (words.empty() || words.size() > 3 || (words.size() == 3 && words[2] != "front")) return Error(kUsage);
  const std::optional<float> distance = words.size() >= 2 ? Number<float>(words[1]) : std::optional<float>(3.0f);
  // Written as a negated range so that NaN is refused too: each comparison with it is false.
  if (!distance || !(*distance >= 0.0f && *distance <= 100.0f)) return Error(kUsage);
  const bool inFront = words.size() == 3;
  game::GM* gm = game::GM::Existing();
  game::PlayerO* player = gm ? gm->playerO.get() : nullptr;
  if (!player) return Error("there is no player to move");
  qf::Vec3 at;
  qf::Vec3 forward(0.0f, 0.0f, 1.0f);
  bool character = false;
  // A word that parses as an unsigned integer is always an id and anything else a scene path, so
  // an object whose path is only digits cannot be reached here.
  if (const std::optional<std::uint64_t> id = Number<std::uint64_t>(words[0])) {
    game::Character* target = CharacterWithId(*gm, *id);
    if (!target) return Error("there is no character with id " + words[0]);
    at = target->transform().position();
    forward = target->transform().forward();
    character = true;
  } else {
    qf::GameObject* object = engine.scene().Find(words[0]);
    if (!object) return Error("no such object '" + words[0] + "'");
    at = object->transform().position();
    forward = object->transform().forward();
  }
  const qf::Vec3 from = player->transform().position();
  // The height is dropped, so DISTANCE is measured on the ground plane. For a target at (10, 0,
  // 10), a player at (10, 0, 4) and distance 3, away is (0, 0, -1) and the place (10, 0, 7).
  qf::Vec3 away = inFront ? qf::Vec3(forward.x, 0.0f, forward.z) : qf::Vec3(from.x - at.x, 0.0f, from.z - at.z);
  // With the player right above or at the target, or a target looking straight up, there is no
  // direction to normalise; -z stands in.
  away = glm::length(away) > 1e-4f ? glm::normalize(away) : qf::Vec3(0.0f, 0.0f, -1.0f);
  qf::Vec3 place = at + away * *distance;
  place.y = character ? at.y : from.y;
  player->transform().SetPosition(place);
  // At distance 0 both points coincide and there is nothing to face, so the player keeps his
  // rotation.
  if (*distance > 0.0f) player->transform().LookAt(qf::Vec3(at.x, place.y, at.z));
  return {{"ok", true}, {"position", Vector(place)}};
}

json Characters() {
  game::GM* gm = game::GM::Existing();
  if (!gm || !gm->characterParent) return Error("there is no level");
  json characters = json::array();
  for (qf::Transform* child : gm->characterParent->transform().children()) {
    if (const auto* c = child->gameObject()->GetComponent<game::Character>()) characters.push_back(Describe(*c));
  }
  json killed = json::array();
  for (const game::KilledEnemy& k : gm->killedEnemyList) killed.push_back(KindName(k.characterKind));
  json items = json::array();
  if (const qf::Ref<game::UIManager>& manager = game::UIManager::uIManager) {
    for (const game::AwardInfo& a : manager->levelItemList) items.push_back(json{{"id", a.id}, {"count", a.count}});
  }
  // Summed over every event name, so listeners still registered after a level has ended show as a
  // higher total.
  std::size_t listeners = 0;
  for (std::size_t e = 0; e < game::kEventNameCount; ++e) {
    listeners += game::EventCenter::ListenerCount(static_cast<game::EventName>(e));
  }
  json events = json::array();
  for (const std::shared_ptr<game::GameEventBase>& base : gm->gameEventArr) {
    // Entries that are not a GameEvent are left out, so this list can be shorter than the event
    // count "level" replies with.
    if (const auto* event = dynamic_cast<const game::GameEvent*>(base.get())) {
      events.push_back(
          json{{"kind", game::GameEventKindName(event->gameEventKind)}, {"listeners", event->heldListenerCount()}});
    }
  }
  return {{"ok", true},
          {"land", gm->mapData ? json(gm->mapData->id) : json()},
          {"landName", gm->mapData ? json(gm->mapData->name) : json()},
          {"listeners", listeners},
          {"events", events},
          {"characters", characters},
          {"contribution", gm->contribution},
          {"kills", gm->playerKillCount},
          {"killed", killed},
          {"bosses", gm->bossList.size()},
          {"items", items}};
}

// Sets a scene up: the character stands at (X, its height, Z) turned YAW degrees about the vertical
// (0 faces +z), its navigation agent with it.
json Place(const std::string& rest) {
  const std::vector<std::string> words = Words(rest);
  if (words.size() != 4) return Error("usage: place ID X Z YAW");
  const std::optional<std::uint64_t> id = Number<std::uint64_t>(words[0]);
  const std::optional<float> x = Number<float>(words[1]);
  const std::optional<float> z = Number<float>(words[2]);
  const std::optional<float> yaw = Number<float>(words[3]);
  // Number lets "inf" and "nan" through, and either would put a non-finite value into the
  // transform.
  if (!id || !x || !z || !yaw || !std::isfinite(*x) || !std::isfinite(*z) || !std::isfinite(*yaw))
    return Error("usage: place ID X Z YAW (finite numbers)");
  game::GM* gm = game::GM::Existing();
  game::Character* character = gm ? CharacterWithId(*gm, *id) : nullptr;
  if (!character) return Error("there is no character with id " + words[0]);
  qf::Transform& t = character->transform();
  const qf::Vec3 at(*x, t.position().y, *z);
  t.SetPosition(at);
  t.SetEulerAngles(qf::Vec3(0.0f, *yaw, 0.0f));
  // An agent that is off the mesh is not warped; then only the transform moves.
  if (auto* agent = character->GetComponent<qf::NavMeshAgent>(); agent && agent->isOnNavMesh()) agent->Warp(at);
  return {{"ok", true}, {"character", Describe(*character)}};
}

// A blow of sword energy at the target's chest, standing still and aimed at it alone, released by
// the player or by another character of the level (ATTACKER): the target's own effect hit
// resolution decides what the blow does, in the next physics steps.
json Hit(qf::Engine& engine, const std::string& rest, const std::function<void()>& stepFrame) {
  const std::vector<std::string> words = Words(rest);
  const std::optional<std::uint64_t> id =
      words.size() == 1 || words.size() == 2 ? Number<std::uint64_t>(words[0]) : std::nullopt;
  // Without an ATTACKER word the 0 is a mere placeholder that is not looked up. An empty value
  // thus means a malformed word, which gets the usage error below.
  const std::optional<std::uint64_t> attackerId =
      words.size() == 2 ? Number<std::uint64_t>(words[1]) : std::optional<std::uint64_t>(0);
  if (!id || !attackerId) return Error("usage: hit ID [ATTACKER]");
  game::GM* gm = game::GM::Existing();
  game::PlayerO* player = gm ? gm->playerO.get() : nullptr;
  if (!player) return Error("there is no player to strike with");
  game::Character* target = CharacterWithId(*gm, *id);
  if (!target) return Error("there is no character with id " + words[0]);
  game::Character* attacker = player;
  if (words.size() == 2) {
    attacker = CharacterWithId(*gm, *attackerId);
    if (!attacker) return Error("there is no character with id " + words[1]);
  }
  if (attacker == target) return Error("a character cannot strike itself");
  if (game::EffectAttack::AttackTagFor(attacker->gameObject()->tag).empty()) {
    return Error("character " + words[1] + " fights on neither side");
  }
  // Record 0 is used for the blow below, so the list must hold at least one.
  if (gm->effectAttackDataList.empty()) return Error("there are no effect records");
  qf::GameObject* object = qf::Instantiate(game::PathData::EffectAttackArr[0], player->transform().parent());
  auto* effect = object ? object->GetComponent<game::StraightFlightEffectAttack>() : nullptr;
  if (!effect) return Error("the sword energy does not build");
  // Taken before any frame runs, so the reply can show the loss next to the later "hp".
  const float hpBefore = target->HP;
  // Six tenths of the height: 1.2 units up for a character 2 units tall.
  object->transform().SetPosition(target->transform().position() +
                                  qf::Vec3(0.0f, target->characterHeight * 0.6f, 0.0f));
  // The releaser's tag gives the blow its side (the player's or the enemies').
  effect->Init(gm->effectAttackDataList[0], attacker, qf::Vec3(0.0f));
  // Replaces the whole switch, leaving the target as the one open entry.
  effect->hurtSwitch = game::Character::HurtSwitch{{qf::Ref<game::Character>(target), true}};
  // The frames run below may destroy the victim, the blow or its object. From here on these
  // references are tested before use; the raw pointers must not be used after the first step.
  const qf::Ref<game::Character> victim(target);
  const qf::Ref<game::StraightFlightEffectAttack> blow(effect);
  const qf::Ref<qf::GameObject> blowObject(object);
  // Also becomes true when the blow itself is gone, so "landed" does not prove a loss of HP;
  // compare "hpBefore" with "hp" for that.
  bool landed = false;
  // Ten frames at most, ending early once the blow is taken, so a blow that meets nothing still
  // gets a reply with "landed" false.
  for (int frame = 0; frame < 10 && !landed; ++frame) {
    stepFrame();
    // The effect closes its switch entry when the victim's resolution has taken it.
    landed = !blow || !blow->hurtSwitch[victim];
  }
  // Removes a blow that outlived the loop, so it cannot strike during later frames.
  if (blowObject) engine.scene().Destroy(blowObject.get());
  json reply{{"ok", true}, {"landed", landed}, {"hpBefore", hpBefore}, {"frame", engine.time().frameCount}};
  // Both keys are missing from the reply when the victim was destroyed in those frames.
  if (victim) {
    reply["hp"] = victim->HP;
    reply["state"] = static_cast<int>(victim->characterState);
  }
  return reply;
}

}  // namespace

void AddLevelRequests(qf::DriverHooks& hooks, qf::Engine& engine) {
  // Copied here, so hooks.stepFrame must be set before this call; a later change does not reach
  // these requests.
  const auto step = hooks.stepFrame;
  // Frames go through the hook when there is one, and straight to the engine otherwise. The engine
  // is captured by reference and must outlive the hooks.
  const auto stepOne = [&engine, step] { step ? step(1.0f / 60.0f) : engine.Step(1.0f / 60.0f); };
  hooks.requests["level"] = [&engine, stepOne](const std::string& rest) { return StartLevel(engine, rest, stepOne); };
  hooks.requests["characters"] = [](const std::string&) { return Characters(); };
  hooks.requests["place"] = [](const std::string& rest) { return Place(rest); };
  hooks.requests["warp"] = [&engine](const std::string& rest) { return Warp(engine, rest); };
  hooks.requests["hit"] = [&engine, stepOne](const std::string& rest) { return Hit(engine, rest, stepOne); };
}

}  // namespace app
