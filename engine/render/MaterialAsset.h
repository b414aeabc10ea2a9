#pragma once
// Materials kept as resources: JSON files under data/Material/, loaded by path without the
// extension ("Material/WeaponTrail/slash01"). Members, all optional:
//   "color"       [r, g, b, a]                       (default white)
//   "blendMode"   as MeshRenderer's ("Opaque" ...)   (default "Opaque")
//   "lit"         false shows the colour as it is     (default true)
//   "receiveFog", "doubleSided", "depthWrite"        (defaults true, false, the mode's)
//   "texture"     a picture path ("Texture/...")
//   "renderQueue" draw order                         (default the mode's)
// A file that names an unknown blend mode, or a missing picture, is a packaging fault.

#include <string_view>

#include "engine/render/Material.h"

namespace qf {

// The material at path: a new material each call, so a caller may change its copy. Null, with a
// warning, when there is no such resource; throws ResourceError for a file that does not fit.
MaterialPtr LoadMaterial(std::string_view path);

}  // namespace qf
