#pragma once
// The golden dagger: every drop of a boss, a named character or a treasure carrier is raised
// before it is paid (a first- or second-tier manual becomes the top manual of its kind), and the
// report "金匕首发动，提高道具品质" follows every drop, raised or not.

#include "game/items/Prop.h"
#include "game/world/AwardData.h"

namespace game {

class GoldDagger : public Prop {
 public:
  static constexpr const char* kClassName = "GoldDagger";
  GoldDagger() : Prop(kClassName) {}
  void Init() override;
  void OnDropTreasures(AwardInfo* award);

  // The item a drop of `id` becomes: 15 and 16 give 17, 18 and 19 give 20, 24 and 25 give 26; any
  // other id stays.
  static int RaisedItem(int id);
};

}  // namespace game
