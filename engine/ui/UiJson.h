#pragma once
// JSON forms of the UI's enumerations, by name, for templates.

#include <nlohmann/json.hpp>

#include "engine/text/TextLayout.h"

namespace qf {

NLOHMANN_JSON_SERIALIZE_ENUM(TextAnchor, {{TextAnchor::UpperLeft, "UpperLeft"},
                                          {TextAnchor::UpperCenter, "UpperCenter"},
                                          {TextAnchor::UpperRight, "UpperRight"},
                                          {TextAnchor::MiddleLeft, "MiddleLeft"},
                                          {TextAnchor::MiddleCenter, "MiddleCenter"},
                                          {TextAnchor::MiddleRight, "MiddleRight"},
                                          {TextAnchor::LowerLeft, "LowerLeft"},
                                          {TextAnchor::LowerCenter, "LowerCenter"},
                                          {TextAnchor::LowerRight, "LowerRight"}})

}  // namespace qf

#include <string_view>

#include "engine/core/Fields.h"

namespace qf {

// Colours in templates: [r, g, b, a] (0..1, alpha optional), {"r", "g", "b", "a"}, or "#RRGGBB[AA]".
Vec4 ColorFromJson(const nlohmann::json& j);
nlohmann::json ColorToJson(const Vec4& c);
void ColorField(FieldVisitor& v, std::string_view name, Vec4& color);

}  // namespace qf
