/*
 * Rewrites a drop in place through the pointer that comes with the broadcast, so a sender that
 * pays after broadcasting pays the raised item.
 */
#include "game/items/GoldDagger.h"

#include "game/core/DropTreasuresEvent.h"
#include "game/core/GM.h"

namespace game {

void GoldDagger::Init() {
  Prop::Init();
  Listen(EventName::dropTreasures, DropTreasuresListener(this, &GoldDagger::OnDropTreasures));
}

int GoldDagger::RaisedItem(int id) {
  switch (id) {
    case 15:
    case 16:
      return 17;
    case 18:
    case 19:
      return 20;
    case 24:
    case 25:
      return 26;
    default:
      return id;
  }
}

void GoldDagger::OnDropTreasures(AwardInfo* award) {
  // A null award is left alone, yet the report below still opens.
  if (award) award->id = RaisedItem(award->id);
  GM::Instance()->Windows().OpenScrollReportWindow("金匕首发动，提高道具品质");
}

}  // namespace game
