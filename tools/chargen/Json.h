#pragma once
// The JSON the character generator writes: objects keep their members in the order written, so
// that every generated file reads like the hand-written ones, and the same run gives the same bytes.

#include <initializer_list>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace qf::chargen {

using Json = nlohmann::ordered_json;

// A reference to an object inside the same template ({"ref": "path/inside"}).
inline Json Ref(const std::string& path) {
  return Json{{"ref", path}};
}
// A behaviour-tree field bound to a tree variable ({"var": "Name"}).
inline Json Var(const std::string& name) {
  return Json{{"var", name}};
}
inline Json Vec(double x, double y, double z) {
  return Json::array({x, y, z});
}
inline Json Rgba(double r, double g, double b, double a = 1.0) {
  return Json::array({r, g, b, a});
}

}  // namespace qf::chargen
