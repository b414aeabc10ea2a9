#pragma once
// An engine with an offscreen GL context (SDL's offscreen driver, EGL on Mesa), a renderer and
// helpers to build small scenes and read pixels back.

#include <string>

#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "tests/support/EngineFixture.h"

namespace qf::test {

struct Rgb {
  int r = 0, g = 0, b = 0;
  int brightness() const { return r + g + b; }
};

// A frame kept for comparing with a later one.
struct FramePixelsCopy {
  FramePixels frame;
  Rgb Pixel(int x, int y) const;
};

class RenderFixture : public EngineFixture {
 protected:
  static constexpr int kWidth = 160;
  static constexpr int kHeight = 120;

  void SetUp() override;

  // A camera at position looking at target, with no fog and a plain background.
  Camera* AddCamera(const Vec3& position, const Vec3& target, float fov = 60.0f);
  DirectionalLight* AddLight(const Vec3& eulerDegrees, bool shadows = true);
  GameObject* AddMesh(const std::string& name, MeshPtr mesh, MaterialPtr material, const Vec3& position);
  // Renders one frame and reads it back (pixel (x, y) with y from the top).
  void Render();
  Rgb Pixel(int x, int y) const;

  Platform* platform = nullptr;
  Renderer* renderer = nullptr;
  FramePixels frame;
};

}  // namespace qf::test
