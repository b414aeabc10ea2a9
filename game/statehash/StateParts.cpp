// The parts of the state hash, read from the running game without changing it.

#include <map>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/combat/Character.h"
#include "game/combat/EnemyC.h"
#include "game/combat/PlayerO.h"
#include "game/core/EventCenter.h"
#include "game/core/GM.h"
#include "game/statehash/StateHash.h"
#include "game/ui/UIManager.h"
#include "game/world/CharacterData.h"
#include "game/world/WeaponData.h"

namespace game {

namespace {

using json = nlohmann::json;

// The hash stays 0 here; HashParts fills it in.
StatePart Part(std::string name, json value) {
  return StatePart{std::move(name), std::move(value), 0};
}

std::string PathOf(const qf::GameObject& object) {
  std::string path = object.name;
  // Each ancestor is put in front, so a "Wolf" under "Enemy" yields "Enemy/Wolf".
  for (const qf::Transform* t = object.transform().parent(); t; t = t->parent())
    path = t->gameObject()->name + "/" + path;
  return path;
}

json Clock(const qf::TimeState& t) {
  return {{"frame", t.frameCount}, {"time", t.time}, {"timeScale", t.timeScale}};
}

json RandomState() {
  std::ostringstream text;
  text << qf::Random::generator();
  // The generator's state is streamed as text, which draws no number, and then hashed so that the
  // part holds 16 digits instead of the full text.
  return HashHex(Fnv1a64(text.str()));
}

json Level(const GM* gm) {
  // Null for the whole part means no GM; a GM without mapData still gives an object, with only
  // "land" null.
  if (!gm) return nullptr;
  return {{"land", gm->mapData ? json(gm->mapData->id) : json(nullptr)},
          {"type", static_cast<int>(gm->levelType)},
          {"wins", gm->winCount},
          {"kills", gm->playerKillCount},
          {"merit", gm->contribution}};
}

json Weapons(const GM* gm) {
  json weapons = json::object();
  if (!gm) return weapons;
  // Ids become text keys, and the JSON object sorts them as text ("10" before "9"), so the order
  // of this loop does not affect the hash. An empty record keeps its id with a null value.
  for (const auto& [id, record] : gm->weaponDataCacheDic)
    weapons[std::to_string(id)] = record ? json(*record) : json(nullptr);
  return weapons;
}

// HP, balance and position take part as thousandths if they are floating point, since HashParts
// canonicalises them later; differences that round away do not change the hash.
json CharacterValue(const Character& c) {
  const qf::Vec3 p = c.transform().position();
  json value = {{"camp", static_cast<int>(c.characterCamp)},
                {"team", c.teamID},
                {"hp", c.HP},
                {"balance", c.balance()},
                {"state", std::string(CharacterStateName(c.characterState))},
                {"dead", c.isDead()},
                {"active", c.gameObject()->activeInHierarchy()},
                {"position", json::array({p.x, p.y, p.z})}};
  // Only an EnemyC has a kind; for other characters the key is absent rather than null.
  if (const auto* enemy = dynamic_cast<const EnemyC*>(&c)) value["kind"] = static_cast<int>(enemy->characterKind);
  return value;
}

// The player first, then every character under the characters' root in hierarchy order; a
// character whose object is being destroyed has left the game already.
void AddCharacters(const GM* gm, const qf::Scene& scene, std::vector<StatePart>& parts) {
  std::vector<const Character*> characters;
  const Character* player = gm ? gm->playerO.get() : nullptr;
  if (player && !player->gameObject()->IsDestroying()) characters.push_back(player);
  // The GM's own reference is preferred, and the lookup by name covers a missing GM or an unset
  // parent.
  const qf::GameObject* root = gm && gm->characterParent ? gm->characterParent.get() : scene.Find("Enemy");
  if (root) {
    // The player may sit under this root too; comparing with it keeps it from being listed twice.
    for (const Character* c : root->GetComponentsInChildren<Character>(true))
      if (c != player && !c->gameObject()->IsDestroying()) characters.push_back(c);
  }
  // Two characters at the same path are told apart by their place among those of that path.
  std::map<std::string, int> seen;
  for (const Character* c : characters) {
    std::string name = "character " + PathOf(*c->gameObject());
    // The first character at a path keeps the plain name, the second gets " #2", the third " #3".
    // The numbers follow the list order, so that order must be reproducible.
    if (const int n = ++seen[name]; n > 1) name += " #" + std::to_string(n);
    parts.push_back(Part(std::move(name), CharacterValue(*c)));
  }
}

json BusListeners() {
  json counts = json::object();
  // Relies on the event values running from 0 to kEventNameCount - 1 without gaps.
  for (std::size_t i = 0; i < kEventNameCount; ++i) {
    const auto event = static_cast<EventName>(i);
    // Events without listeners are left out, so adding a new, unused event leaves this part's hash
    // unchanged.
    if (const std::size_t n = EventCenter::ListenerCount(event); n > 0) counts[std::string(EventNameText(event))] = n;
  }
  return counts;
}

}  // namespace

std::vector<std::string> OpenWindowNames() {
  std::vector<std::string> windows;
  const UIManager* manager = UIManager::uIManager.get();
  if (!manager) return windows;
  // Child order gives the order of the list, and a child switched off counts as closed. Without a
  // manager the list is empty.
  for (const qf::Transform* child : manager->transform().children())
    if (child->gameObject()->activeSelf()) windows.push_back(child->gameObject()->name);
  return windows;
}

StateHash ComputeStateHash(qf::Engine& engine) {
  // Existing() may return null, and the helpers below accept that; asking for the state must not
  // bring a GM into being.
  const GM* gm = GM::Existing();
  std::vector<StatePart> parts;
  // The order of these calls is part of the hash: moving, renaming or adding a part changes the
  // state's value even when the game is the same.
  parts.push_back(Part("clock", Clock(engine.time())));
  parts.push_back(Part("random", RandomState()));
  // Null marks that no profile is loaded, which keeps that case distinct from a profile with empty
  // contents.
  parts.push_back(Part("profile", gm && gm->characterDataCache ? json(*gm->characterDataCache) : json(nullptr)));
  parts.push_back(Part("weapons", Weapons(gm)));
  parts.push_back(Part("level", Level(gm)));
  AddCharacters(gm, engine.scene(), parts);
  parts.push_back(Part("bus", BusListeners()));
  parts.push_back(Part("windows", OpenWindowNames()));
  return HashParts(std::move(parts));
}

}  // namespace game
