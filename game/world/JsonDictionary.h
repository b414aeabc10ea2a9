#pragma once
// Integer-keyed dictionaries as JSON objects whose member names are the keys in decimal:
// a bag holding 1000 coins and 100 iron is {"1":1000,"2":100}. Without this the JSON library would
// write such a map as an array of pairs. Include this header (the profile records do) wherever an
// int-keyed std::map meets JSON, so that every translation unit sees the same mapping. Numeric
// values are checked as record fields are (game/world/JsonNumber.h).

#include <charconv>
#include <map>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "game/world/JsonNumber.h"

namespace nlohmann {

template <class V, class Allocator>
struct adl_serializer<std::map<int, V, std::less<int>, Allocator>> {
  using Map = std::map<int, V, std::less<int>, Allocator>;

  static void to_json(json& j, const Map& map) {
    j = json::object();
    for (const auto& [key, value] : map) j[std::to_string(key)] = value;
  }

  static void from_json(const json& j, Map& map) {
    if (!j.is_object()) {
      throw json::type_error::create(
          302, "an integer-keyed dictionary must be a JSON object, not " + std::string(j.type_name()), &j);
    }
    map.clear();
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& name = it.key();
      int key = 0;
      const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), key);
      if (error != std::errc() || end != name.data() + name.size()) {
        throw json::type_error::create(302, "dictionary key \"" + name + "\" is not an integer", &j);
      }
      map[key] = json_record::CheckedValue<V>(it.value());
    }
  }
};

}  // namespace nlohmann
