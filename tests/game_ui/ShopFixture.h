#pragma once
// A game in the hub with the shops' helpers: the prop classes registered as the game registers
// them, the catalogue's actions replaced by recorders where a test watches them, and the shop
// windows' entries and texts.

#include <map>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/core/PropClassRegistry.h"
#include "game/items/PropRegistration.h"
#include "game/ui/MessageWindow.h"
#include "game/ui/ShopItem.h"
#include "tests/game_ui/FlowFixture.h"

namespace game::test {

class ShopFixture : public FlowFixture {
 protected:
  ShopFixture() { RegisterPropClasses(PropClassRegistry::Instance()); }

  CharacterData& profile() { return *gm().GetCharacterData(); }
  // The catalogue action of an item, from now on: recorded with the value it is given, then `then`.
  void RecordAction(int id, std::function<void(int)> then = {}) {
    gm().propDataDic.at(id)->action = [this, id, then](int value) {
      actions.push_back({id, value});
      if (then) then(value);
    };
  }
  // The entries still there, in order.
  static std::vector<ShopItem*> Entries(const std::vector<qf::Ref<ShopItem>>& list) {
    std::vector<ShopItem*> entries;
    for (const qf::Ref<ShopItem>& e : list)
      if (e && !e->IsDestroying()) entries.push_back(e.get());
    return entries;
  }
  static std::vector<int> Ids(const std::vector<ShopItem*>& entries) {
    std::vector<int> ids;
    for (const ShopItem* e : entries) ids.push_back(e->intValue);
    return ids;
  }
  static std::string TextOf(const qf::Text* text) { return text ? text->text() : "<no text>"; }
  // The message window's text, or empty when none is open.
  std::string Message() {
    MessageWindow* m = manager->messageWindow.get();
    return m && !m->IsDestroying() ? m->text : std::string();
  }

  std::vector<std::pair<int, int>> actions;  // (item, value) of every recorded action, in order
};

}  // namespace game::test
