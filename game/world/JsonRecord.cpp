/*
 * Builds JSON values for floats and vectors so that each finite component is written as the
 * shortest decimal that reads back as the same float.
 */
#include "game/world/JsonRecord.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace json_record {

double FloatForJson(float value) {
  if (!std::isfinite(value)) return static_cast<double>(value);
  char buffer[64];
  // to_chars writes no terminator, so one byte of the buffer is held back for the one strtod
  // needs.
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer) - 1, value);
  *result.ptr = '\0';
  return std::strtod(buffer, nullptr);
}

nlohmann::json VectorForJson(const glm::vec2& v) {
  return {{"x", FloatForJson(v.x)}, {"y", FloatForJson(v.y)}};
}

nlohmann::json VectorForJson(const glm::vec3& v) {
  return {{"x", FloatForJson(v.x)}, {"y", FloatForJson(v.y)}, {"z", FloatForJson(v.z)}};
}

nlohmann::json VectorForJson(const glm::vec4& v) {
  return {{"x", FloatForJson(v.x)}, {"y", FloatForJson(v.y)}, {"z", FloatForJson(v.z)}, {"w", FloatForJson(v.w)}};
}

}  // namespace json_record
