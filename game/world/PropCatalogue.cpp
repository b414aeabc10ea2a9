/*
 * Parses the prop catalogue into a map from id to shared record. Each entry is read member by
 * member as text and converted according to its key, then given its action, then inserted. The
 * first bad entry ends the parse with an exception, so no partial catalogue is returned.
 */
#include "game/world/PropCatalogue.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

constexpr std::string_view kCatalogue = "prop catalogue";

std::shared_ptr<PropData> ReadProp(const nlohmann::ordered_json& entry, size_t index) {
  using namespace catalogue_text;
  auto prop = std::make_shared<PropData>();
  for (auto it = entry.begin(); it != entry.end(); ++it) {
    // Tells a failed conversion which entry and member to name in its error.
    const Place place{kCatalogue, index, it.key()};
    const std::string& member = it.key();
    const std::string text = AsText(it.value(), place);
    if (member == "id") {
      prop->id = ToInt(text, place);
    } else if (member == "name") {
      prop->name = text;
    } else if (member == "sprite") {
      prop->sprite = std::string(kPropPicturePrefix) + text;
    } else if (member == "desc") {
      prop->desc = text;
    } else if (member == "price") {
      prop->price = ToInt(text, place);
    } else if (member == "action") {
      prop->actionText = text;
    } else if (member == "prefab") {
      prop->pickupTemplate = text == "金币" ? std::string(kGoldPickupTemplate) : std::string();
    } else if (member == "isLong") {
      prop->isLong = ToBool(text, place);
    } else if (member == "IsConsumable") {
      prop->IsConsumable = ToBool(text, place);
    }
  }
  return prop;
}

}  // namespace

PropCatalogue ParsePropCatalogue(std::string_view text, const PropActionBinder& bindAction) {
  const auto entries = catalogue_text::ParseEntries(kCatalogue, text);
  PropCatalogue catalogue;
  for (size_t i = 0; i < entries.size(); ++i) {
    auto prop = ReadProp(entries[i], i);
    // Binding waits until the whole entry is read, so the binder can use any field whatever the
    // order of the members.
    if (bindAction) prop->action = bindAction(*prop);
    // Copied first, because prop may be empty after the move while the message below still needs
    // the id.
    const int id = prop->id;
    if (!catalogue.emplace(id, std::move(prop)).second) {
      catalogue_text::Fail({kCatalogue, i, "id"}, "id " + std::to_string(id) + " is already in the catalogue");
    }
  }
  return catalogue;
}

bool PropActionNeedsPlayer(std::string_view actionName) {
  return std::find(kPlayerPropActionNames.begin(), kPlayerPropActionNames.end(), actionName) !=
         kPlayerPropActionNames.end();
}

}  // namespace game
