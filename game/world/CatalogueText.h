#pragma once
// Reading the hand-written catalogues ("Json/PropConfig", "Json/SkillConfig"): a JSON array of
// objects whose members are visited in the order they are written and whose values are all taken
// as text and converted. Faulty data fails the read with a CatalogueError that names the
// catalogue, the entry and the member, so a bad edit is found at once instead of later in play.

#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace game {

class CatalogueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace catalogue_text {

// Where a value came from, for error messages: catalogue name, entry index and member name.
struct Place {
  std::string_view catalogue;
  size_t entry = 0;
  std::string_view member;
};

[[noreturn]] void Fail(const Place& place, const std::string& problem);

// Parses the catalogue text into an array of entries, member order kept.
nlohmann::ordered_json ParseEntries(std::string_view catalogue, std::string_view text);
// A value as text: strings as written, numbers and booleans in their JSON form, null as "".
std::string AsText(const nlohmann::ordered_json& value, const Place& place);
// A whole decimal integer (surrounding blanks allowed).
int ToInt(std::string_view text, const Place& place);
// "true" or "false", any letter case (surrounding blanks allowed).
bool ToBool(std::string_view text, const Place& place);

}  // namespace catalogue_text
}  // namespace game
