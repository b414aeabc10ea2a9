#pragma once
// The picture stories the hub tells after a won level: the founding of the state, half of the lands
// unified, all of them unified. Each line names its speaker, whose portrait is
// "Texture/CharacterHeadPortrait/" + speaker + "HeadPortrait", and the picture behind it.

#include <string>
#include <vector>

#include "game/world/LevelType.h"

namespace game {

enum class HubStory {
  none,      // nothing is shown
  mapPlate,  // the campaign map only
  founding,  // the founding story, then the campaign map
  halfway,   // half of the lands held: the halfway story, then the campaign map
  ending,    // every land held: the ending story, then the campaign map; no further level
};

// What the hub shows after a level of this kind was won, with `heldLands` of `mapCount` held.
HubStory HubStoryAfter(LevelType wonLevel, int heldLands, int mapCount);

struct StoryLine {
  std::string text;
  std::string speaker;     // "VillageHead", "Masses", "HuNv"
  std::string background;  // resource path of the picture behind the line
};

// The lines of a story; the founding story names the founded land.
std::vector<StoryLine> HubStoryLines(HubStory story, const std::string& landName);

}  // namespace game
