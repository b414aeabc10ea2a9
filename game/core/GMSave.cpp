// Saving and loading the profile: "/CharacterData.json" plus one file per dictionary, and the
// attribute increases that change both the profile and the live player.

#include <stdexcept>

#include "engine/core/Log.h"
#include "game/core/EventCenter.h"
#include "game/core/GM.h"
#include "game/core/PathData.h"
#include "game/world/SettingData.h"

namespace game {

// The main file decides whether there is a save at all; without it the result is null and the
// other files are not read. Each dictionary then falls back on its own, so losing one of them does
// not lose the rest.
std::shared_ptr<CharacterData> GM::GetFileCharacterData() {
  std::optional<CharacterData> saved = PathJsonToObj<CharacterData>(PathData::ChararcterDataPath);
  if (!saved) return nullptr;
  auto profile = std::make_shared<CharacterData>(std::move(*saved));
  // The fallback bag has no coins or iron but still holds weapon 10, so the player is not left
  // unarmed.
  profile->bag =
      PathJsonToObj<std::map<int, int>>(PathData::bagPath).value_or(std::map<int, int>{{1, 0}, {2, 0}, {10, 1}});
  profile->ownedPropDic = PathJsonToObj<std::map<int, int>>(PathData::OwnedPropDicPath).value_or(std::map<int, int>{});
  profile->mapUniformityDic =
      PathJsonToObj<std::map<int, int>>(PathData::MapUniformityDicPath).value_or(std::map<int, int>{});
  profile->unlockSkillIDic =
      PathJsonToObj<std::map<int, bool>>(PathData::UnlockSkillIDicPath).value_or(std::map<int, bool>{});
  return profile;
}

bool GM::SaveCharacterData(const CharacterData& profile) {
  // The land standings are left out here because SaveGameFromHub writes them to a file of their
  // own.
  return SaveObjToPathCompact(profile.CopyWithoutMapUniformity(), PathData::ChararcterDataPath);
}

void GM::SaveGameFromHub() {
  const std::shared_ptr<CharacterData> profile = characterDataCache;
  if (!profile) throw std::logic_error("GM.SaveGameFromHub: no game is running");
  // A run that does not save (the data folder cannot be written) says so instead of "保存成功".
  bool saved = SaveCharacterData(*profile);
  // The save call stands to the left of &&, so it runs even when an earlier one returned false.
  // Swapping the operands would skip the remaining files.
  saved =
      SaveObjToPath(profile->mapUniformityDic.value_or(std::map<int, int>{}), PathData::MapUniformityDicPath) && saved;
  saved = SaveObjToPath(profile->ownedPropDic, PathData::OwnedPropDicPath) && saved;
  saved = SaveObjToPath(profile->unlockSkillIDic, PathData::UnlockSkillIDicPath) && saved;
  saved = SaveObjToPath(profile->bag, PathData::bagPath) && saved;
  // The game ends only after every file has been dealt with. It also closes all windows, so the
  // start window and the message have to be opened after it.
  OverThisGame();
  GameWindows& windows = Windows();
  windows.OpenStartWindow();
  windows.OpenMessageWindow(saved ? "保存成功" : kNotSavingMessage);
}

bool GM::LoadSavedGame() {
  std::shared_ptr<CharacterData> saved = GetFileCharacterData();
  if (!saved) return false;
  // Set before Init, so that Init runs with the loaded profile in place.
  characterDataCache = std::move(saved);
  Init();
  // Removed only after Init has returned, so an exception there leaves the save on disk. Without
  // the main file, GetFileCharacterData finds no save until the next one is written.
  DeletFile(PathData::ChararcterDataPath);
  return true;
}

void GM::SaveAudioVolume(float volume) {
  audioVolume = volume;
  // Reads the stored settings first and changes just the volume, so other settings in the file
  // survive.
  SettingData settings = PathJsonToObj<SettingData>(PathData::SettingDataPath).value_or(SettingData{});
  settings.audioVolume = volume;
  SaveObjToPath(settings, PathData::SettingDataPath);
}

// Changes no value itself; whatever listens to the event makes the change. The two methods below
// work the same way.
void GM::CharacterAttackIncrease(int value) {
  EventCenter::Broadcast(EventName::CharacterAttackIncrease, value);
}

void GM::CharacterMixHPIncrease(int value) {
  EventCenter::Broadcast(EventName::CharacteMixHPIncrease, value);
}

void GM::CharacterDefenseIncrease(int value) {
  EventCenter::Broadcast(EventName::CharacterDefenseIncrease, value);
}

}  // namespace game
