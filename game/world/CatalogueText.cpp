/*
 * Turns catalogue text into checked entries and their values into strings, ints and bools.
 * ParseEntries comes first; AsText then flattens a value, and ToInt or ToBool converts the
 * resulting text. Faults inside an entry go through Fail, which builds the message from the
 * caller's Place.
 */
#include "game/world/CatalogueText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <system_error>

namespace game::catalogue_text {

namespace {

// The result is a view into the caller's text and must not outlive it. The cast is needed because
// isspace is undefined for negative char values.
std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

void Fail(const Place& place, const std::string& problem) {
  std::string message = std::string(place.catalogue) + " entry " + std::to_string(place.entry);
  if (!place.member.empty()) message += ", member \"" + std::string(place.member) + "\"";
  throw CatalogueError(message + ": " + problem);
}

nlohmann::ordered_json ParseEntries(std::string_view catalogue, std::string_view text) {
  nlohmann::ordered_json entries;
  try {
    entries = nlohmann::ordered_json::parse(text.begin(), text.end());
  } catch (const nlohmann::ordered_json::parse_error& error) {
    // No entry index exists yet, so this throws directly and not through Fail.
    throw CatalogueError(std::string(catalogue) + " does not parse: " + error.what());
  }
  if (!entries.is_array()) {
    throw CatalogueError(std::string(catalogue) + " must be a JSON array of entries, not " +
                         std::string(entries.type_name()));
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!entries[i].is_object()) Fail({catalogue, i, {}}, "an entry must be a JSON object");
  }
  return entries;
}

std::string AsText(const nlohmann::ordered_json& value, const Place& place) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_null()) return {};
  // The number 5 becomes "5", which ToInt accepts; 5.0 becomes "5.0", which it refuses.
  if (value.is_number() || value.is_boolean()) return value.dump();
  Fail(place, std::string("a value must be text, not ") + value.type_name());
}

int ToInt(std::string_view text, const Place& place) {
  const std::string_view digits = Trim(text);
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // from_chars stops at the first character that does not fit, so the end check is what refuses
  // "12x". Blank text, a leading plus sign and a value too big for int fail as well.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
    Fail(place, "\"" + std::string(text) + "\" is not a whole number");
  }
  return value;
}

bool ToBool(std::string_view text, const Place& place) {
  std::string lower(Trim(text));
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower == "true") return true;
  if (lower == "false") return false;
  Fail(place, "\"" + std::string(text) + "\" is neither true nor false");
}

}  // namespace game::catalogue_text
