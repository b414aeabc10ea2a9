/*
 * Opens a 160 x 120 offscreen window for each test and gives the tests helpers that put cameras,
 * lights and meshes into the engine's scene. Render steps the engine once and keeps the pixels it
 * reads back in frame, and both Pixel methods look colours up in such a stored frame. A test
 * therefore builds its scene first, then calls Render, and only then samples.
 */
#include "tests/engine_render/RenderFixture.h"

#include <cstdlib>

#include "tests/engine_platform/GlDrivers.h"

namespace qf::test {

void RenderFixture::SetUp() {
  KeepGlDriversLoaded();
  // SDL picks its video driver when video starts, so this has to be set before Open.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  platform = &engine.Service<Platform>();
  WindowOptions options;
  options.backend = PlatformBackend::Offscreen;
  options.width = kWidth;
  options.height = kHeight;
  ASSERT_TRUE(platform->Open(options)) << "these tests draw with offscreen OpenGL (SDL offscreen driver, EGL on "
                                          "Mesa llvmpipe; run scripts/bootstrap): "
                                       << platform->error();
  renderer = &engine.Service<Renderer>();
  // Fog would tint surfaces by distance, and tests compare colours with fixed values.
  renderer->settings().fog = false;
}

Camera* RenderFixture::AddCamera(const Vec3& position, const Vec3& target, float fov) {
  GameObject* g = scene().CreateObject("Camera");
  g->tag = "MainCamera";
  g->transform().SetPosition(position);
  g->transform().LookAt(target);
  auto* c = g->AddComponent<Camera>();
  c->fieldOfView = fov;
  c->backgroundColor = Vec4(0.0f, 0.0f, 0.0f, 1.0f);
  return c;
}

DirectionalLight* RenderFixture::AddLight(const Vec3& eulerDegrees, bool shadows) {
  GameObject* g = scene().CreateObject("Light");
  g->transform().SetEulerAngles(eulerDegrees);
  auto* l = g->AddComponent<DirectionalLight>();
  l->color = Vec3(1.0f);
  l->shadows = shadows;
  l->shadowStrength = 1.0f;
  l->shadowDistance = 10.0f;
  return l;
}

GameObject* RenderFixture::AddMesh(const std::string& name, MeshPtr mesh, MaterialPtr material, const Vec3& position) {
  GameObject* g = scene().CreateObject(name);
  g->transform().SetPosition(position);
  g->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
  return g;
}

void RenderFixture::Render() {
  StepFrames(1);
  auto image = renderer->ReadPixels();
  // ASSERT macros return without a value, so Render is void and hands its result over through
  // frame.
  ASSERT_TRUE(image.has_value()) << "nothing was drawn";
  frame = std::move(*image);
}

namespace {
Rgb PixelOf(const FramePixels& frame, int x, int y) {
  // Four bytes per pixel, row after row: at width 160, pixel (5, 2) starts at byte (2 * 160 + 5) *
  // 4 = 1300.
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(frame.width) + static_cast<size_t>(x)) * 4;
  return Rgb{frame.pixels.at(i), frame.pixels.at(i + 1), frame.pixels.at(i + 2)};
}
}  // namespace

Rgb RenderFixture::Pixel(int x, int y) const {
  return PixelOf(frame, x, y);
}

Rgb FramePixelsCopy::Pixel(int x, int y) const {
  return PixelOf(frame, x, y);
}

}  // namespace qf::test
