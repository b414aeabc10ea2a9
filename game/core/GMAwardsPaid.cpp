// Awards paid into the profile: the settlement's coins and an event's prop.

#include <algorithm>

#include "engine/core/Log.h"
#include "game/core/GM.h"

namespace game {

// The lookup precedes every change, so an unknown id leaves the weapon list alone and opens no
// tip.
void GM::GetAward(const AwardInfo& award) {
  const auto entry = propDataDic.find(award.id);
  if (entry == propDataDic.end()) {
    qf::log::Warning("GM.GetAward: item " + std::to_string(award.id) + " is not in the catalogue; nothing paid");
    return;
  }
  // Ids 10 to 13 are weapons and join the list once. A second weapon 11 adds no entry, yet its
  // action and tip still follow.
  if (award.id >= 10 && award.id <= 13 &&
      std::find(existingWeapon.begin(), existingWeapon.end(), award.id) == existingWeapon.end()) {
    existingWeapon.push_back(award.id);
  }
  // An item may have no action; then the tip is all that happens.
  if (entry->second->action) entry->second->action(award.count);
  Windows().OpenGetItemTip(award);
}

// An unknown id returns before Profile is called, so it creates no entry in ownedPropDic.
void GM::GetPropInCharacterData(const AwardInfo& award) {
  const auto entry = propDataDic.find(award.id);
  if (entry == propDataDic.end()) {
    qf::log::Warning("GM.GetPropInCharacterData: prop " + std::to_string(award.id) +
                     " is not in the catalogue; nothing owned");
    return;
  }
  Profile("GetPropInCharacterData").ownedPropDic[award.id] += award.count;
  Windows().OpenScrollReportWindow("获得道具 " + entry->second->name);
}

}  // namespace game
