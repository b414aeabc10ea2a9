#pragma once
// How a surface is drawn: colour, optional texture, lighting, and the blend mode with its blend
// factors, depth writing, shader keywords and queue (lower queues draw first).

#include <memory>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace qf {

enum class BlendMode {
  Opaque,       // no blending, writes depth
  Cutout,       // discards pixels below alphaCutoff, writes depth
  Fade,         // alpha blending of everything, lighting included (fades a thing out)
  Transparent,  // premultiplied: the surface colour is scaled by alpha, highlights stay (glass)
};

enum class BlendFactor { Zero, One, SrcAlpha, OneMinusSrcAlpha, DstColor, OneMinusSrcColor };

namespace queue {
inline constexpr int kShaderDefault = -1;  // the material draws in its shader's own queue (kGeometry)
inline constexpr int kBackground = 1000;
inline constexpr int kGeometry = 2000;
inline constexpr int kAlphaTest = 2450;
inline constexpr int kTransparent = 3000;  // this and above are sorted back to front
inline constexpr int kOverlay = 4000;
}  // namespace queue

struct Material {
  Vec4 color{1.0f};
  TexturePtr texture;
  bool lit = true;  // unlit surfaces show their colour as is (particles, trails, text)
  bool receiveFog = true;
  float alphaCutoff = 0.5f;

  BlendMode mode = BlendMode::Opaque;
  BlendFactor srcBlend = BlendFactor::One;
  BlendFactor dstBlend = BlendFactor::Zero;
  bool depthWrite = true;
  bool depthTest = true;
  bool doubleSided = false;
  int renderQueue = queue::kGeometry;  // queue::kShaderDefault for the shader's own

  // Shader keywords. "_ALPHATEST_ON" discards pixels below alphaCutoff, "_ALPHAPREMULTIPLY_ON"
  // scales the colour by alpha (glass), "_ALPHABLEND_ON" marks a surface blended by its factors.
  // Other names are not known to the shader: enabling one changes nothing and it reads as off.
  static constexpr std::string_view kAlphaTestOn = "_ALPHATEST_ON";
  static constexpr std::string_view kAlphaBlendOn = "_ALPHABLEND_ON";
  static constexpr std::string_view kAlphaPremultiplyOn = "_ALPHAPREMULTIPLY_ON";
  bool alphaTest = false;
  bool alphaBlend = false;
  bool alphaPremultiply = false;
  void SetKeywordEnabled(std::string_view keyword, bool on);
  void EnableKeyword(std::string_view keyword) { SetKeywordEnabled(keyword, true); }
  void DisableKeyword(std::string_view keyword) { SetKeywordEnabled(keyword, false); }
  bool IsKeywordEnabled(std::string_view keyword) const;

  // The queue the material draws in: renderQueue, or the shader's own for kShaderDefault.
  int drawQueue() const { return renderQueue == queue::kShaderDefault ? queue::kGeometry : renderQueue; }

  // Sets the mode with its usual factors, depth writing, keywords and queue.
  void SetBlendMode(BlendMode m);
  bool blends() const {
    return mode == BlendMode::Fade || mode == BlendMode::Transparent || srcBlend != BlendFactor::One ||
           dstBlend != BlendFactor::Zero;
  }
  // Additive light (fire, sparks): One, One over what is there, no depth writing.
  void SetAdditive();
};

using MaterialPtr = std::shared_ptr<Material>;

MaterialPtr MakeMaterial(const Vec4& color, BlendMode mode = BlendMode::Opaque);
// Unlit, not fogged, double sided (particles, trails, floating text).
MaterialPtr MakeUnlitMaterial(const Vec4& color, BlendMode mode = BlendMode::Fade);

}  // namespace qf
