/*
 * Reads the light's direction from its object's transform on each call, so the visited fields
 * carry just colour, intensity and shadow settings.
 */
#include "engine/render/Light.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace qf {

Vec3 DirectionalLight::direction() const {
  return transform().forward();
}

void DirectionalLight::Fields(FieldVisitor& v) {
  v("color", color);
  v("intensity", intensity);
  v("shadows", shadows);
  v("shadowStrength", shadowStrength);
  v("shadowDistance", shadowDistance);
  v("shadowBias", shadowBias);
}

}  // namespace qf
