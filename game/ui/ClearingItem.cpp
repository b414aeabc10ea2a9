/*
 * Fills one settlement entry with picture and count, skipping parts the template left unset.
 */
#include "game/ui/ClearingItem.h"

#include "engine/core/Fields.h"

namespace game {

void ClearingItem::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("iconImg", iconImg);
  v("countTxt", countTxt);
  v("toggle", toggle);
}

void ClearingItem::InitItem(const std::string& sprite, int count, std::function<void(bool)> action) {
  if (iconImg) iconImg->SetSprite(sprite);
  if (countTxt) countTxt->SetText(std::to_string(count));
  // Calling an empty std::function throws, so none is registered.
  if (toggle && action) toggle->onValueChanged.AddListener(std::move(action));
}

}  // namespace game
