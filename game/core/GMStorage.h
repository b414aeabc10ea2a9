#pragma once
// The game manager's storage operations: text files in the data folder and JSON records.
//
// Save-file paths are relative to the data folder (PathData). Records map to JSON through their
// own to_json/from_json (field names as declared; integer-keyed dictionaries as objects, see
// game/world/JsonDictionary.h). Chinese text is written unescaped.
//
// A save is written whole or not at all: a temporary file in the same folder is written, flushed
// to disk and renamed over the old one. A save file that does not parse never stops the game: it
// is logged, moved aside ("bag.json" -> "bag.json.corrupt"), the player is told, and the caller
// gets nothing, so it uses its default. A resource that does not parse is a packaging fault and
// throws qf::ResourceError naming the resource and the parse position.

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
  // Writes the text (UTF-8, no byte-order mark) to the file, replacing it whole. Throws
  // std::runtime_error when the file cannot be written; the old file is then left as it was.
  static void Save(std::string_view path, std::string_view text);
  // The whole file, or nothing when it does not exist (an empty file is then created, so the next
  // read gives empty text).
  static std::optional<std::string> Load(std::string_view path);
  static void DeletFile(std::string_view path);

  template <class T>
  static T ResourcesJsonToObj(std::string_view resourcePath);
  template <class T>
  static std::optional<T> PathJsonToObj(std::string_view path);
  // Indented JSON.
  template <class T>
  static void SaveObjToPath(const T& obj, std::string_view path);
  // Compact JSON, for the files the game writes compact (profile, weapons).
  template <class T>
  static void SaveObjToPathCompact(const T& obj, std::string_view path);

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
  // The record in a save file's text: nothing for blank text or JSON null; a text that does not
  // parse as T sets the file aside (see above) and gives nothing.
  template <class T>
  static std::optional<T> ParseSaveText(std::string_view path, const std::string& text);

 private:
  static bool IsBlank(std::string_view text);
  static void SetAsideCorruptSave(std::string_view path, const std::string& reason);
  // Tells the player that a save file was unreadable; defined with the game manager.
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
  const std::optional<std::string> text = Load(path);
  if (!text) {
    qf::log::Warning("没有在地址读取到文件");
    return std::nullopt;
  }
  return ParseSaveText<T>(path, *text);
}

template <class T>
std::optional<T> GMStorage::ParseSaveText(std::string_view path, const std::string& text) {
  if (IsBlank(text)) return std::nullopt;
  try {
    const nlohmann::json json = nlohmann::json::parse(text);
    if (json.is_null()) return std::nullopt;
    return json.get<T>();
  } catch (const nlohmann::json::exception& e) {
    SetAsideCorruptSave(path, e.what());
    return std::nullopt;
  }
}

template <class T>
void GMStorage::SaveObjToPath(const T& obj, std::string_view path) {
  Save(path, nlohmann::json(obj).dump(2));
}

template <class T>
void GMStorage::SaveObjToPathCompact(const T& obj, std::string_view path) {
  Save(path, nlohmann::json(obj).dump());
}

template <class K, class V>
std::string GMStorage::SerializeDictionaryToJsonString(const std::map<K, V>& dictionary) {
  if (dictionary.empty()) return {};
  return nlohmann::json(dictionary).dump();
}

template <class K, class V>
std::map<K, V> GMStorage::DeserializeStringToDictionary(const std::optional<std::string>& json) {
  if (!json || IsBlank(*json)) return {};
  return nlohmann::json::parse(*json).get<std::map<K, V>>();
}

}  // namespace game
