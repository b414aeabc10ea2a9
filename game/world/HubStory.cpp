/*
 * Picks the story scene that follows a won level and supplies its lines. HubStoryAfter chooses
 * from the level type and the land count, and HubStoryLines turns that choice into lines that each
 * carry a background path. Both depend on nothing but their arguments.
 */
#include "game/world/HubStory.h"

namespace game {

namespace {
constexpr const char* kVillageBackground = "Texture/Story/FoundingVillage";
constexpr const char* kLandsBackground = "Texture/Story/UnifiedLands";
}  // namespace

HubStory HubStoryAfter(LevelType wonLevel, int heldLands, int mapCount) {
  if (wonLevel == LevelType::foundState) return HubStory::founding;
  if (wonLevel != LevelType::occupy) return HubStory::none;
  // With 10 maps, 10 held lands give the ending, 5 the halfway scene and other counts mapPlate.
  // Both tests are for equality, and an odd count rounds down: 11 maps have their halfway at 5.
  if (heldLands == mapCount) return HubStory::ending;
  if (heldLands == mapCount / 2) return HubStory::halfway;
  return HubStory::mapPlate;
}

std::vector<StoryLine> HubStoryLines(HubStory story, const std::string& landName) {
  // Only the founding lines use the name. The ending and halfway texts are fixed and speak of ten
  // lands and five held, which matches a map count of 10.
  const std::string& m = landName;
  switch (story) {
    case HubStory::founding:
      return {
          {"少侠出手救" + m + "真是上天不使" + m + "受难呐", "VillageHead", kVillageBackground},
          {"取" + m + "牌印来", "VillageHead", kVillageBackground},
          {"请收下此印", "VillageHead", kVillageBackground},
          {"今天下大乱" + m + "百姓在这乱世之中受难", "VillageHead", kVillageBackground},
          {"唯有少侠能救" + m + "于水火", "VillageHead", kVillageBackground},
          {"老夫年迈无能，愿少侠能在" + m + "主持大局。。。", "VillageHead", kVillageBackground},
          {"少侠！", "Masses", kVillageBackground},
      };
    case HubStory::ending:
      return {
          {"恭喜公子统一平洲十地。", "HuNv", kLandsBackground}, {"终于走到这步了！", "HuNv", kLandsBackground},
          {"有您在，大家安心多了。", "HuNv", kLandsBackground}, {"这里终于安定了。", "HuNv", kLandsBackground},
          {"要常来这里哦。", "HuNv", kLandsBackground},
      };
    case HubStory::halfway:
      return {
          {"平洲十地，今少侠已获五地。", "HuNv", kLandsBackground},
          {"少侠一路走来，平贼寇，灭群雄，除凶去害。", "HuNv", kLandsBackground},
          {"所过之地介是众望所归。", "HuNv", kLandsBackground},
          {"当一鼓作气，扫平四海，还天下以太平。", "HuNv", kLandsBackground},
      };
    case HubStory::none:
    case HubStory::mapPlate:
      break;
  }
  // none and mapPlate both give an empty list, so a caller can tell them apart only by the
  // HubStory value.
  return {};
}

}  // namespace game
