/*
 * Lets nlohmann::json convert glm vectors and quaternions directly, both when building JSON from a
 * value and through get or get_to. Object members are matched by name, and an absent one gets a
 * default instead of keeping its old value. Array elements go by position.
 */
#pragma once
// JSON form of the vector types: objects with members x, y, z, w (arrays are read too).

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace nlohmann {

template <>
struct adl_serializer<glm::vec2> {
  static void to_json(json& j, const glm::vec2& v) { j = json{{"x", v.x}, {"y", v.y}}; }
  static void from_json(const json& j, glm::vec2& v) {
    if (j.is_array()) {
      // at() throws when the array is too short; elements beyond those needed are ignored.
      v = glm::vec2(j.at(0).get<float>(), j.at(1).get<float>());
    } else {
      // An object with only y set to 3 reads as (0, 3), whatever v held before.
      v.x = j.value("x", 0.0f);
      v.y = j.value("y", 0.0f);
    }
  }
};

template <>
struct adl_serializer<glm::vec3> {
  static void to_json(json& j, const glm::vec3& v) { j = json{{"x", v.x}, {"y", v.y}, {"z", v.z}}; }
  static void from_json(const json& j, glm::vec3& v) {
    if (j.is_array()) {
      v = glm::vec3(j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>());
    } else {
      v.x = j.value("x", 0.0f);
      v.y = j.value("y", 0.0f);
      v.z = j.value("z", 0.0f);
    }
  }
};

template <>
struct adl_serializer<glm::vec4> {
  static void to_json(json& j, const glm::vec4& v) { j = json{{"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}}; }
  static void from_json(const json& j, glm::vec4& v) {
    if (j.is_array()) {
      v = glm::vec4(j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>(), j.at(3).get<float>());
    } else {
      v.x = j.value("x", 0.0f);
      v.y = j.value("y", 0.0f);
      v.z = j.value("z", 0.0f);
      v.w = j.value("w", 0.0f);
    }
  }
};

template <>
struct adl_serializer<glm::quat> {
  static void to_json(json& j, const glm::quat& q) { j = json{{"x", q.x}, {"y", q.y}, {"z", q.z}, {"w", q.w}}; }
  // Reads objects only, since value() throws on an array. The default of 1 for w makes an empty
  // object the identity rotation. The values are not normalised.
  static void from_json(const json& j, glm::quat& q) {
    q.x = j.value("x", 0.0f);
    q.y = j.value("y", 0.0f);
    q.z = j.value("z", 0.0f);
    q.w = j.value("w", 1.0f);
  }
};

}  // namespace nlohmann
