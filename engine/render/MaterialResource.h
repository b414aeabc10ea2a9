#pragma once
// Materials described as JSON resources under "Material/" (for example the sword trails'
// "Material/WeaponTrail/slash01"):
//   {"color": [r, g, b, a], "texture": "Texture/...", "blendMode": "Fade", "lit": false,
//    "receiveFog": false, "doubleSided": true, "renderQueue": 3000}
// Every member is optional; "blendMode" is one of "Opaque", "Cutout", "Fade", "Transparent" and
// "Additive" and sets the mode's factors, depth writing and queue before "renderQueue" applies.

#include <string_view>

#include "engine/render/Material.h"

namespace qf {

// Sets the blend mode by name; false for an unknown name (the material is left as it was).
bool SetBlendModeByName(Material& material, std::string_view name);

// A new material from the resource at path: each call returns its own copy, so a caller may change
// it. Null when the resource is missing; a ResourceError names the resource when it is malformed.
MaterialPtr LoadMaterial(std::string_view path);

}  // namespace qf
