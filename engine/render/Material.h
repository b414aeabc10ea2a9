#pragma once
// How a surface is drawn: colour, optional texture, lighting, and the blend mode with its blend
// factors, depth writing and queue (lower queues draw first).

#include <memory>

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
  int renderQueue = queue::kGeometry;

  // Sets the mode with its usual factors, depth writing and queue.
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
