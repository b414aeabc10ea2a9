/*
 * Keeps a material's blend state consistent: the mode, the keyword flags, the blend factors, depth
 * writing and the queue are set together by SetBlendMode or SetAdditive. Both overwrite depthWrite
 * and renderQueue, so a caller's own values for those must be set afterwards. The Make functions
 * build on SetBlendMode.
 */
#include "engine/render/Material.h"

namespace qf {

// Changes the flag alone; mode, factors and queue stay as they were.
void Material::SetKeywordEnabled(std::string_view keyword, bool on) {
  if (keyword == kAlphaTestOn) {
    alphaTest = on;
  } else if (keyword == kAlphaBlendOn) {
    alphaBlend = on;
  } else if (keyword == kAlphaPremultiplyOn) {
    alphaPremultiply = on;
  }
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  if (keyword == kAlphaTestOn) return alphaTest;
  if (keyword == kAlphaBlendOn) return alphaBlend;
  if (keyword == kAlphaPremultiplyOn) return alphaPremultiply;
  return false;
}

void Material::SetBlendMode(BlendMode m) {
  mode = m;
  alphaTest = m == BlendMode::Cutout;
  alphaBlend = m == BlendMode::Fade;
  alphaPremultiply = m == BlendMode::Transparent;
  switch (m) {
    case BlendMode::Opaque:
      srcBlend = BlendFactor::One;
      dstBlend = BlendFactor::Zero;
      depthWrite = true;
      renderQueue = queue::kGeometry;
      break;
    case BlendMode::Cutout:
      srcBlend = BlendFactor::One;
      dstBlend = BlendFactor::Zero;
      depthWrite = true;
      renderQueue = queue::kAlphaTest;
      break;
    case BlendMode::Fade:
      srcBlend = BlendFactor::SrcAlpha;
      dstBlend = BlendFactor::OneMinusSrcAlpha;
      depthWrite = false;
      renderQueue = queue::kTransparent;
      break;
    case BlendMode::Transparent:
      // One rather than SrcAlpha, because the premultiply keyword already has the colour scaled by
      // alpha; a second scaling would darken it.
      srcBlend = BlendFactor::One;
      dstBlend = BlendFactor::OneMinusSrcAlpha;
      depthWrite = false;
      renderQueue = queue::kTransparent;
      break;
  }
}

// BlendMode has no additive value, so this borrows Fade and replaces the destination factor. A
// source of 0.8 at alpha 0.5 over 0.3 gives 0.4 + 0.3 = 0.7.
void Material::SetAdditive() {
  mode = BlendMode::Fade;
  alphaTest = false;
  alphaBlend = true;
  alphaPremultiply = false;
  srcBlend = BlendFactor::SrcAlpha;
  dstBlend = BlendFactor::One;
  depthWrite = false;
  renderQueue = queue::kTransparent;
}

MaterialPtr MakeMaterial(const Vec4& color, BlendMode mode) {
  auto m = std::make_shared<Material>();
  m->color = color;
  m->SetBlendMode(mode);
  return m;
}

MaterialPtr MakeUnlitMaterial(const Vec4& color, BlendMode mode) {
  auto m = MakeMaterial(color, mode);
  m->lit = false;
  m->receiveFog = false;
  m->doubleSided = true;
  return m;
}

}  // namespace qf
