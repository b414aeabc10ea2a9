/*
 * Reads a colour from an array, an object or a hex string into four floats, and writes it back as
 * an array whichever form it came from.
 */
#include "engine/ui/UiJson.h"

#include <stdexcept>
#include <string>

namespace qf {

Vec4 ColorFromJson(const nlohmann::json& j) {
  if (j.is_array()) {
    if (j.size() < 3) throw std::invalid_argument("a colour needs at least r, g and b");
    return {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>(),
            j.size() > 3 ? j.at(3).get<float>() : 1.0f};
  }
  // A missing channel reads as 0 and a missing alpha as 1, so an empty object gives opaque black.
  if (j.is_object()) return {j.value("r", 0.0f), j.value("g", 0.0f), j.value("b", 0.0f), j.value("a", 1.0f)};
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
      throw std::invalid_argument("colour '" + s + "' is not #RRGGBB[AA]");
    // Two hex digits scale to 0..1: "#FF8000" gives 255/255 = 1, 128/255 = about 0.502 and 0, with
    // alpha 1 because the string has only seven characters.
    auto byte = [&s](size_t at) { return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f; };
    return {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
  }
  throw std::invalid_argument("a colour is an array, an object or a #RRGGBB string");
}

nlohmann::json ColorToJson(const Vec4& c) {
  return nlohmann::json::array({c.r, c.g, c.b, c.a});
}

void ColorField(FieldVisitor& v, std::string_view name, Vec4& color) {
  v.Value(
      name, [&color] { return ColorToJson(color); },
      [&color](const nlohmann::json& j) {
        try {
          color = ColorFromJson(j);
        } catch (const std::exception& e) {
          // Reported by the template loader as a field that cannot take its value.
          throw nlohmann::json::type_error::create(302, e.what(), &j);
        }
      });
}

}  // namespace qf
