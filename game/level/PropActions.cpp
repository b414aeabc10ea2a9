/*
 * Turns a catalogue entry into a callable. PropAction copies the entry's name, id and parameter
 * strings, compares the name with a fixed list and returns a matching lambda; the effect itself,
 * parsing included, waits until that lambda is called. Effects go out as EventCenter broadcasts,
 * GM calls, changes to the level's player or additions to the bag. Some lambdas hold references to
 * the GM or the registry, so both must outlive the returned function.
 */
#include "game/level/PropActions.h"

#include <charconv>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/combat/PlayerO.h"
#include "game/core/EventCenter.h"
#include "game/core/GM.h"
#include "game/core/PropClassRegistry.h"
#include "game/world/CatalogueText.h"
#include "game/world/ItemData.h"

namespace game {

namespace {

constexpr int kFullRecovery = 9999;
constexpr int kCheatAttack = 999;
constexpr const char* kCheatMessage = "开挂成功，这把你无敌了靓仔！";
constexpr int kCoinsId = 1;
constexpr int kIronId = 2;

// The action's parameter, read when it runs so that the catalogue text is what counts.
int Parameter(const std::vector<std::string>& parameters, int id, const std::string& action) {
  int value = 0;
  if (!parameters.empty()) {
    const std::string& text = parameters.front();
    // The end check demands that the whole text is used up: "12" gives 12, while "12a" stops at
    // the "a" and is refused. Leading spaces, a leading "+" and values too large for an int are
    // refused as well.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc() && end == text.data() + text.size()) return value;
  }
  throw CatalogueError("prop " + std::to_string(id) + ": the action \"" + action +
                       "\" needs a whole number as its parameter");
}

PlayerO* LevelPlayer(GM& gm, int id, const std::string& action) {
  if (PlayerO* player = gm.playerO.get()) return player;
  qf::log::Info("prop " + std::to_string(id) + ": \"" + action + "\" needs the player of a level; nothing happens");
  return nullptr;
}

// Throws where LevelPlayer only logs, so a payment is not lost silently.
std::map<int, int>& Bag(GM& gm) {
  if (!gm.characterDataCache) throw std::logic_error("a prop action pays into the bag, but no game is running");
  return gm.characterDataCache->bag;
}

void StartTimedProp(const PropClassRegistry& classes, const char* className, int id) {
  if (std::shared_ptr<PropBase> prop = classes.Create(className)) {
    prop->Init();
    return;
  }
  qf::log::Info("prop " + std::to_string(id) + ": there is no prop class named '" + className + "'; nothing happens");
}

}  // namespace

std::function<void(int)> PropAction(GM& gm, const PropData& prop, const PropClassRegistry& classes) {
  const std::string name = prop.ActionName();
  const int id = prop.id;
  const std::vector<std::string> parameters = prop.ActionParameters();
  // Captures copies, so the PropData may be gone by the time the action runs.
  const auto p = [parameters, id, name] { return Parameter(parameters, id, name); };

  if (name == "回满生命") return [](int) { EventCenter::Broadcast<int>(EventName::recoverHP, kFullRecovery); };
  if (name == "恢复") return [p](int) { EventCenter::Broadcast<int>(EventName::recoverHP, p()); };
  if (name == "增加角色攻击力") return [&gm, p](int) { gm.CharacterAttackIncrease(p()); };
  if (name == "增加角色体力") return [&gm, p](int) { gm.CharacterMixHPIncrease(p()); };
  if (name == "增加角色防御力") return [&gm, p](int) { gm.CharacterDefenseIncrease(p()); };
  if (name == "增加气") {
    return [&gm, p, id, name](int) {
      // Read before the player is looked up, so a bad parameter throws even when no level is being
      // played.
      const int energy = p();
      if (PlayerO* player = LevelPlayer(gm, id, name)) player->GetZhenQi(energy);
    };
  }
  if (name == "更换武器") return [p](int) { EventCenter::Broadcast<int>(EventName::ChangeWeapon, p()); };
  // A missing entry starts at 0, so n = 5 on an empty bag leaves 5.
  if (name == "铜钱") return [&gm](int n) { Bag(gm)[kCoinsId] += n; };
  if (name == "铁块") return [&gm](int n) { Bag(gm)[kIronId] += n; };
  if (name == "攻击力翻倍") return [&classes, id](int) { StartTimedProp(classes, "Dagger", id); };
  if (name == "技能无消耗") return [&classes, id](int) { StartTimedProp(classes, "Liquor", id); };
  if (name == "开挂") {
    return [&gm, id, name](int) {
      PlayerO* player = LevelPlayer(gm, id, name);
      if (!player) return;
      player->sumAttack = kCheatAttack;
      gm.Windows().OpenMessageWindow(kCheatMessage);
    };
  }
  // Calling an empty std::function throws, so callers must test the result first.
  return {};
}

}  // namespace game
