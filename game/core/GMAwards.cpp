// Awards: the skill catalogue and its actions, draws from award tables, paying awards into the
// profile, and the props chosen for a level.

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "game/core/EventCenter.h"
#include "game/core/ExecuteRecover.h"
#include "game/core/GM.h"
#include "game/core/PropClassRegistry.h"
#include "game/world/AwardDraw.h"
#include "game/world/SkillCatalogue.h"
#include "game/world/WeightedDraw.h"

namespace game {

namespace {
bool IsWeapon(int id) {
  return id >= 10 && id <= 13;
}
}  // namespace

std::vector<SkillData> GM::GetAllSkillData(const std::string& text) {
  // The binder turns a catalogue entry into its action by comparing the action name with the ones
  // below. A name matched by neither branch gets an empty function, so whoever runs a skill's
  // action has to test it first.
  const SkillActionBinder bind = [this](const SkillData& skill) -> std::function<void(int)> {
    const int id = skill.id;
    const std::string name = skill.ActionName();
    if (name == "处决敌人回血") {
      // The id is captured by value, since the action can run long after the skill reference
      // passed to the binder is gone. The int argument is ignored. Profile throws if no game is
      // running when the action runs.
      return [this, id](int) {
        Profile("GetAllSkillData").unlockSkillIDic[id] = true;
        // With no ExecuteRecover registered, the skill still counts as unlocked and just no
        // listener is added.
        if (ExecuteRecover* player = providers.Find<ExecuteRecover>()) player->AddListenerOnExecuteRecover();
      };
    }
    if (name == "use") {
      const std::string animation = skill.animationName;
      return [this, id, animation](int) {
        Profile("GetAllSkillData").unlockSkillIDic[id] = true;
        EventCenter::Broadcast<std::string>(EventName::ChangePlayerAnimation, animation);
      };
    }
    return {};
  };
  return ParseSkillCatalogue(text, bind);
}

int GM::RandomForArr(const std::vector<double>& weights) {
  return game::RandomForArr(weights);
}

std::optional<AwardInfo> GM::RandomAward(const AwardData& table) {
  return game::RandomAward(table);
}

std::vector<AwardInfo> GM::RandomDifferentAwards(const AwardData& table, int n) {
  return game::RandomDifferentAwards(table, n);
}

// Turns an id into its catalogue record or throws. A null record counts as missing, so callers may
// use the returned reference without a test. The operation name goes into the message to tell
// which caller asked.
const PropData& GM::CatalogueEntry(int id, const char* operation) const {
  const auto it = propDataDic.find(id);
  if (it == propDataDic.end() || !it->second) {
    throw std::logic_error(std::string("GM.") + operation + ": item " + std::to_string(id) +
                           " is not in the prop catalogue");
  }
  return *it->second;
}

// Returns true only when the award is a weapon that was not on hand before. A second weapon 12
// returns false, as does any id outside 10 to 13, and PayDrawnAward then treats it as an ordinary
// item.
bool GM::TakeFoundWeapon(const AwardInfo& award) {
  if (!IsWeapon(award.id)) return false;
  if (std::find(existingWeapon.begin(), existingWeapon.end(), award.id) != existingWeapon.end()) return false;
  existingWeapon.push_back(award.id);
  // The bag is what a save keeps of the weapons found: without it the weapon would be gone after
  // saving and loading, since the weapons on hand are read back from the bag.
  GetGoodsInBag(award);
  return true;
}

// Draws and pays in one step. When the draw yields nothing, nothing is paid and no tip opens; the
// caller gets the empty result back.
std::optional<AwardInfo> GM::GetRandomAward(const AwardData& table) {
  const std::optional<AwardInfo> award = RandomAward(table);
  if (award) PayDrawnAward(*award);
  return award;
}

// A newly found weapon is already in the bag through TakeFoundWeapon, so the catalogue is
// consulted only for the rest: a long item is stored in the bag, another one has its action run at
// once with the count. The tip opens in each of these cases.
void GM::PayDrawnAward(const AwardInfo& award) {
  if (!TakeFoundWeapon(award)) {
    const PropData& item = CatalogueEntry(award.id, "PayDrawnAward");
    if (item.isLong) {
      GetGoodsInBag(award);
    } else if (item.action) {
      item.action(award.count);
    }
  }
  Windows().OpenGetItemTip(award);
}

// Unlike PayDrawnAward, this runs the item's action even for a newly found weapon and does not
// look at isLong.
void GM::GetAward(const AwardInfo& award) {
  TakeFoundWeapon(award);
  const PropData& item = CatalogueEntry(award.id, "GetAward");
  if (item.action) item.action(award.count);
  Windows().OpenGetItemTip(award);
}

void GM::GetGoodsInBag(const std::optional<AwardInfo>& award) {
  if (!award) return;
  // Id 0 is the empty item. Stopping here keeps a meaningless entry 0 out of the bag.
  if (award->id == 0) {
    qf::log::Info("id==0空物品不进背包");
    return;
  }
  // A missing entry starts at 0, so the first 5 of an item give 5 and 3 more give 8.
  Profile("GetGoodsInBag").bag[award->id] += award->count;
}

void GM::GetPropInCharacterData(const AwardInfo& award) {
  // The lookup comes first because it throws for an unknown id, before the profile has been
  // changed.
  const PropData& prop = CatalogueEntry(award.id, "GetPropInCharacterData");
  Profile("GetPropInCharacterData").ownedPropDic[award.id] += award.count;
  Windows().OpenScrollReportWindow("获得道具 " + prop.name);
}

// Works in two passes: each id is paid for and turned into an object, then the whole batch is
// started together by the other overload. An id listed twice costs two, and the ownership test is
// made anew for each.
void GM::UseProp(const std::vector<int>& ids) {
  CharacterData& profile = Profile("UseProp");
  std::vector<std::shared_ptr<PropBase>> created;
  for (int id : ids) {
    const auto owned = profile.ownedPropDic.find(id);
    if (owned == profile.ownedPropDic.end() || owned->second < 1) {
      qf::log::Error("GM.UseProp: prop " + std::to_string(id) + " is not owned; it is not used");
      continue;
    }
    // Looked up before the count goes down, so an id missing from the catalogue throws without
    // costing that prop.
    const PropData& prop = CatalogueEntry(id, "UseProp");
    owned->second -= 1;
    const std::string className = prop.SpriteName();
    if (std::shared_ptr<PropBase> instance = PropClassRegistry::Instance().Create(className)) {
      created.push_back(std::move(instance));
    } else {
      qf::log::Error("GM.UseProp: there is no prop class named '" + className + "' (prop " + std::to_string(id) + ")");
    }
  }
  UseProp(created);
}

void GM::UseProp(const std::vector<std::shared_ptr<PropBase>>& props) {
  for (const std::shared_ptr<PropBase>& prop : props) {
    // Null entries are skipped, so a list with gaps is accepted.
    if (prop) prop->Init();
  }
}

}  // namespace game
