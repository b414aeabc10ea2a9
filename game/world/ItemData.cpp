/*
 * Derives the picture's file name and the action's parts on demand from the stored path and text;
 * nothing parsed is kept.
 */
#include "game/world/ItemData.h"

namespace game {

std::string ItemData::SpriteName() const {
  const auto slash = sprite.find_last_of('/');
  return slash == std::string::npos ? sprite : sprite.substr(slash + 1);
}

std::string ItemData::ActionName() const {
  return actionText.substr(0, actionText.find(','));
}

std::vector<std::string> ItemData::ActionParameters() const {
  std::vector<std::string> parameters;
  auto start = actionText.find(',');
  // "a,1,,2" gives "1", "" and "2", so empty elements keep their place; without a comma the result
  // is empty.
  while (start != std::string::npos) {
    const auto end = actionText.find(',', start + 1);
    parameters.push_back(actionText.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1));
    start = end;
  }
  return parameters;
}

}  // namespace game
