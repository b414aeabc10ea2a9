#pragma once
// Helpers shared by the records' JSON mapping: a record is one JSON object whose member names are
// the field names; members missing from the text (or null) keep the field's default, members the
// record does not declare are ignored, and a value of the wrong type or a number that does not fit
// its field (game/world/JsonNumber.h) fails the read.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/JsonMath.h"
#include "game/world/JsonNumber.h"

namespace json_record {

// Fails the read unless the value is an object: a number or text where a record belongs is corrupt
// data, not a record made of defaults.
inline void RequireObject(const nlohmann::json& j, const char* recordName) {
  if (!j.is_object()) {
    throw nlohmann::json::type_error::create(
        302, std::string(recordName) + " must be a JSON object, not " + std::string(j.type_name()), &j);
  }
}

template <class T>
void ReadMember(const nlohmann::json& j, const char* name, T& field) {
  const auto it = j.find(name);
  if (it != j.end() && !it->is_null()) field = CheckedValue<T>(*it);
}

// Fails the read unless low <= value <= high (a range a record promises, e.g. a volume 0 to 1).
template <class T>
void RequireWithin(const nlohmann::json& j, const char* name, T value, T low, T high) {
  if (!(value >= low && value <= high)) {
    ThrowUnfitNumber(j, std::string(name) + " " + nlohmann::json(value).dump() + " is outside " +
                            nlohmann::json(low).dump() + " to " + nlohmann::json(high).dump());
  }
}

// Floats go through their shortest decimal form so that 0.8f is stored as 0.8 rather than as the
// nearest double (0.800000011920929), which keeps save files readable and stable.
double FloatForJson(float value);

// Vectors as {"x":..,"y":..[,"z":..[,"w":..]]} with the same short float form (reading goes
// through engine/core/JsonMath.h, which ignores any other members).
nlohmann::json VectorForJson(const glm::vec2& v);
nlohmann::json VectorForJson(const glm::vec3& v);
nlohmann::json VectorForJson(const glm::vec4& v);

template <class Vector>
nlohmann::json VectorsForJson(const std::vector<Vector>& vectors) {
  nlohmann::json array = nlohmann::json::array();
  for (const auto& v : vectors) array.push_back(VectorForJson(v));
  return array;
}

}  // namespace json_record
