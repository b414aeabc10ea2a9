#pragma once
// The game manager's storage operations: text files in the data folder and JSON records.
//
// Save-file paths are relative to the data folder (PathData). Records map to JSON through their
// own to_json/from_json (field names as declared; integer-keyed dictionaries as objects, see
// game/world/JsonDictionary.h). Chinese text is written unescaped.
//
// A save is written whole or not at all: a temporary file in the same folder, named after the file,
// the process and a counter ("bag.json.4711-3.tmp", so that two games sharing a folder never write
// the same one), is written, flushed to disk and renamed over the old one. CheckDataFolder, at
// start-up, removes the temporaries that games which are no longer running left behind, and finds
// out whether the folder can be written at all; when it cannot, this is said once and the game
// runs without saving (Save writes nothing and returns false).
//
// Reading never writes. A missing save file is a warning and the caller's default. A save file
// that cannot be read (no permission, not a regular file, larger than kMaxSaveFileBytes), that does
// not parse, or whose record breaks its rules (a number that does not fit, a range, an identity)
// never stops the game either: it is logged, moved aside ("bag.json" -> "bag.json.corrupt"), the
// player is told, and the caller gets nothing, so it uses its default. A resource that does not
// parse is a packaging fault and throws qf::ResourceError naming the resource and the parse position.

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"
#include "game/core/TypeDisplayName.h"
#include "game/world/JsonDictionary.h"

namespace game {

class GMStorage {
 public:
  // A save file larger than this is treated as corrupt (the game's own files are a few kB).
  static constexpr std::size_t kMaxSaveFileBytes = 16u << 20;
  // What the player is told, once, when the data folder cannot be written.
  static constexpr const char* kNotSavingMessage = "存档目录不可写入，本次游戏不会保存";

  // Writes the text (UTF-8, no byte-order mark) to the file, replacing it whole, and returns true.
  // Returns false without touching the disk when this run does not save (CheckDataFolder). Throws
  // std::runtime_error when the file cannot be written; the old file is then left as it was.
  static bool Save(std::string_view path, std::string_view text);
  // The whole file; nothing when it does not exist, and nothing when it cannot be read (the file
  // is then set aside as a corrupt one).
  static std::optional<std::string> Load(std::string_view path);
  static void DeletFile(std::string_view path);

  // At start-up: creates the data folder if needed, removes temporaries left by games that are no
  // longer running, and checks that a file can be created there. When it cannot, logs
  // kNotSavingMessage with the reason and turns saving off for the run. Returns whether saving is on.
  static bool CheckDataFolder();
  static bool SavingEnabled();
  // Turns saving back on (for tests that check a folder more than once).
  static void ResetSaving();

  template <class T>
  static T ResourcesJsonToObj(std::string_view resourcePath);
  template <class T>
  static std::optional<T> PathJsonToObj(std::string_view path);
  // Indented JSON; false when this run does not save.
  template <class T>
  static bool SaveObjToPath(const T& obj, std::string_view path);
  // Compact JSON, for the files the game writes compact (profile, weapons).
  template <class T>
  static bool SaveObjToPathCompact(const T& obj, std::string_view path);

  // Empty text for an empty dictionary, otherwise the compact JSON object.
  template <class K, class V>
  static std::string SerializeDictionaryToJsonString(const std::map<K, V>& dictionary);
  // Empty or missing text gives an empty dictionary; text that does not parse throws.
  template <class K, class V>
  static std::map<K, V> DeserializeStringToDictionary(const std::optional<std::string>& json);

  // Where a corrupt save file was moved: the file's name with ".corrupt" appended (or ".corrupt.N"
  // when that name is taken already).
  static std::filesystem::path CorruptSaveName(const std::filesystem::path& file);

 protected:
  // A save file as read from disk: its text, or why there is none.
  struct SaveFileRead {
    enum class Outcome { text, missing, unreadable };
    Outcome outcome = Outcome::missing;
    std::string text;  // the file's text, or why it could not be read
  };
  // Reads a regular file of at most kMaxSaveFileBytes without blocking (a FIFO or device in the
  // file's place is unreadable, not waited on).
  static SaveFileRead ReadSaveFile(std::string_view path);
  // The record in a save file's text: nothing for blank text or JSON null; a text that does not
  // parse as T sets the file aside (see above) and gives nothing.
  template <class T>
  static std::optional<T> ParseSaveText(std::string_view path, const std::string& text);
  // Logs why the save file is unusable, moves it aside and tells the player what really happened.
  static void SetAsideCorruptSave(std::string_view path, const std::string& reason);

 private:
  static bool IsBlank(std::string_view text);
  // Parses a save file's text (nesting limited as for resources).
  static nlohmann::json ParseSaveJson(const std::string& text);
  // Tells the player that a save file was unreadable and where it was kept, or that it could not
  // be moved (keptAs empty); defined with the game manager.
  static void ReportCorruptSave(const std::filesystem::path& file, const std::filesystem::path& keptAs);
  [[noreturn]] static void ThrowMissingResource(std::string_view resourcePath);
  [[noreturn]] static void ThrowUnfitResource(std::string_view resourcePath, const std::string& typeName,
                                              const std::string& reason);
};

template <class T>
T GMStorage::ResourcesJsonToObj(std::string_view resourcePath) {
  std::optional<nlohmann::json> json = qf::ResourceStore::Instance().LoadJson(resourcePath);
  if (!json) ThrowMissingResource(resourcePath);
  try {
    return json->get<T>();
  } catch (const nlohmann::json::exception& e) {
    ThrowUnfitResource(resourcePath, TypeDisplayName<T>::Get(), e.what());
  }
}

template <class T>
std::optional<T> GMStorage::PathJsonToObj(std::string_view path) {
  const SaveFileRead file = ReadSaveFile(path);
  switch (file.outcome) {
    case SaveFileRead::Outcome::missing:
      qf::log::Warning("没有在地址读取到文件");
      return std::nullopt;
    case SaveFileRead::Outcome::unreadable:
      SetAsideCorruptSave(path, file.text);
      return std::nullopt;
    case SaveFileRead::Outcome::text:
      break;
  }
  return ParseSaveText<T>(path, file.text);
}

template <class T>
std::optional<T> GMStorage::ParseSaveText(std::string_view path, const std::string& text) {
  if (IsBlank(text)) return std::nullopt;
  try {
    const nlohmann::json json = ParseSaveJson(text);
    if (json.is_null()) return std::nullopt;
    return json.get<T>();
  } catch (const nlohmann::json::exception& e) {
    SetAsideCorruptSave(path, e.what());
    return std::nullopt;
  }
}

template <class T>
bool GMStorage::SaveObjToPath(const T& obj, std::string_view path) {
  return Save(path, nlohmann::json(obj).dump(2));
}

template <class T>
bool GMStorage::SaveObjToPathCompact(const T& obj, std::string_view path) {
  return Save(path, nlohmann::json(obj).dump());
}

template <class K, class V>
std::string GMStorage::SerializeDictionaryToJsonString(const std::map<K, V>& dictionary) {
  if (dictionary.empty()) return {};
  return nlohmann::json(dictionary).dump();
}

template <class K, class V>
std::map<K, V> GMStorage::DeserializeStringToDictionary(const std::optional<std::string>& json) {
  if (!json || IsBlank(*json)) return {};
  return ParseSaveJson(*json).get<std::map<K, V>>();
}

}  // namespace game
