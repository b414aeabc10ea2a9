// Frames drawn offscreen and read back.

#include <filesystem>
#include <string_view>

#include <stb_image.h>

#include "engine/render/ParticleEmitter.h"
#include "engine/render/SwordTrail.h"
#include "engine/render/TextMesh.h"
#include "engine/text/TextService.h"
#include "tests/engine_platform/GlDrivers.h"
#include "tests/engine_render/RenderFixture.h"

namespace qf {
namespace {

using RenderTest = test::RenderFixture;

// Pixel (x from the left, y from the top) where a world point lands.
std::pair<int, int> PixelOf(const Camera& camera, const Vec3& world) {
  const Vec3 s = camera.WorldToScreenPoint(world);
  return {static_cast<int>(s.x), camera.screenHeight() - 1 - static_cast<int>(s.y)};
}

TEST_F(RenderTest, LitBoxAppearsWhereTheCameraProjectsIt) {
  Camera* camera = AddCamera(Vec3(0, 0, -5), Vec3(0));
  AddLight(Vec3(30, 20, 0), false);  // from behind the camera, onto the box's near face
  AddMesh("Box", meshes::Box(Vec3(2)), MakeMaterial(Vec4(0.8f, 0.1f, 0.1f, 1)), Vec3(0));
  Render();
  ASSERT_EQ(frame.width, kWidth);
  ASSERT_EQ(frame.height, kHeight);
  const auto [cx, cy] = PixelOf(*camera, Vec3(0, 0, -1));
  EXPECT_EQ(cx, kWidth / 2);
  const test::Rgb centre = Pixel(cx, cy);
  EXPECT_GT(centre.r, 120) << centre.r << "," << centre.g << "," << centre.b;
  EXPECT_LT(centre.g, 60);
  EXPECT_LT(centre.b, 60);
  // The box covers about 26 pixels around the centre; the corners show the background.
  for (auto [x, y] : {std::pair{5, 5}, std::pair{kWidth - 5, kHeight - 5}, std::pair{cx + 40, cy}}) {
    EXPECT_EQ(Pixel(x, y).brightness(), 0) << x << "," << y;
  }
  EXPECT_GT(Pixel(cx + 20, cy).r, 120);
  EXPECT_EQ(Pixel(cx + 32, cy).r, 0);
}

TEST_F(RenderTest, FaceTurnedToTheLightIsBrighterThanFacesTurnedAway) {
  struct Case {
    Vec3 lightEuler;
    bool nearFaceLit;
  };
  // The near face looks along -z: light travelling +z hits it, light travelling -z does not.
  for (const Case& c : {Case{Vec3(0, 0, 0), true}, Case{Vec3(0, 180, 0), false}}) {
    Camera* camera = AddCamera(Vec3(0, 0, -5), Vec3(0));
    DirectionalLight* light = AddLight(c.lightEuler, false);
    GameObject* box = AddMesh("Box", meshes::Box(Vec3(2)), MakeMaterial(Vec4(0.8f, 0.8f, 0.8f, 1)), Vec3(0));
    renderer->settings().ambient = Vec3(0.2f);
    Render();
    const auto [x, y] = PixelOf(*camera, Vec3(0, 0, -1));
    const int brightness = Pixel(x, y).brightness();
    if (c.nearFaceLit) {
      EXPECT_GT(brightness, 3 * 200);
    } else {
      EXPECT_NEAR(brightness, 3 * 41, 6);  // ambient only: 0.8 * 0.2
    }
    scene().DestroyImmediate(camera->gameObject());
    scene().DestroyImmediate(light->gameObject());
    scene().DestroyImmediate(box);
  }
}

TEST_F(RenderTest, TallBoxCastsAShadowOnTheFloorAlongTheLight) {
  for (bool shadows : {true, false}) {
    // On the side the shadow falls to, so the box does not hide it.
    Camera* camera = AddCamera(Vec3(0, 7, 8), Vec3(0, 0, 1));
    // Down at 60 degrees, travelling towards +z: the shadow falls on the +z side of the box.
    DirectionalLight* light = AddLight(Vec3(60, 0, 0), shadows);
    GameObject* floor = AddMesh("Floor", meshes::Plane(Vec2(20)), MakeMaterial(Vec4(0.9f, 0.9f, 0.9f, 1)), Vec3(0));
    GameObject* box =
        AddMesh("Box", meshes::Box(Vec3(1, 2, 1)), MakeMaterial(Vec4(0.3f, 0.3f, 0.8f, 1)), Vec3(0, 1, 0));
    Render();
    const auto [sx, sy] = PixelOf(*camera, Vec3(0, 0, 1.1f));     // in the shadow
    const auto [lx, ly] = PixelOf(*camera, Vec3(2.5f, 0, 1.1f));  // beside it, in the light
    const int shaded = Pixel(sx, sy).brightness(), lit = Pixel(lx, ly).brightness();
    if (shadows) {
      EXPECT_LT(shaded, lit * 6 / 10) << "shaded " << shaded << " lit " << lit;
    } else {
      EXPECT_NEAR(shaded, lit, lit / 20) << "shaded " << shaded << " lit " << lit;
    }
    EXPECT_EQ(renderer->stats().shadowDrawCalls, shadows ? 2 : 0);
    for (GameObject* g : {camera->gameObject(), light->gameObject(), floor, box}) scene().DestroyImmediate(g);
  }
}

TEST_F(RenderTest, BlendModesMixWithWhatIsBehindByTheirFactors) {
  struct Case {
    const char* name;
    BlendMode mode;
    bool additive;
    float alpha;
    test::Rgb expected;
  };
  const Case cases[] = {
      {"opaque", BlendMode::Opaque, false, 0.5f, {255, 0, 0}},
      {"fade", BlendMode::Fade, false, 0.5f, {128, 0, 128}},
      {"transparent", BlendMode::Transparent, false, 0.5f, {128, 0, 128}},
      {"cutout kept", BlendMode::Cutout, false, 0.6f, {255, 0, 0}},
      {"cutout dropped", BlendMode::Cutout, false, 0.4f, {0, 0, 255}},
      {"additive", BlendMode::Fade, true, 0.5f, {128, 0, 255}},
  };
  for (const Case& c : cases) {
    Camera* camera = AddCamera(Vec3(0, 0, -5), Vec3(0));
    // The blended square is made first: queue order, not creation order, draws it after the backdrop.
    // Single sided, so only the near face of the thin box blends.
    auto front = MakeMaterial(Vec4(1, 0, 0, c.alpha), c.mode);
    front->lit = false;
    if (c.additive) front->SetAdditive();
    GameObject* square = AddMesh("Front", meshes::Box(Vec3(2, 2, 0.1f)), front, Vec3(0));
    GameObject* back = AddMesh("Back", meshes::Box(Vec3(6, 6, 0.1f)),
                               MakeUnlitMaterial(Vec4(0, 0, 1, 1), BlendMode::Opaque), Vec3(0, 0, 2));
    Render();
    const auto [x, y] = PixelOf(*camera, Vec3(0, 0, -0.05f));
    const test::Rgb p = Pixel(x, y);
    EXPECT_NEAR(p.r, c.expected.r, 3) << c.name;
    EXPECT_NEAR(p.g, c.expected.g, 3) << c.name;
    EXPECT_NEAR(p.b, c.expected.b, 3) << c.name;
    for (GameObject* g : {camera->gameObject(), square, back}) scene().DestroyImmediate(g);
  }
}

TEST_F(RenderTest, ShaderKeywordsSwitchAlphaTestAndPremultiplyWhateverTheMode) {
  struct Case {
    const char* name;
    BlendMode mode;
    std::string_view keyword;
    bool on;
    test::Rgb expected;
  };
  // Half-transparent red in front of blue.
  const Case cases[] = {
      {"alpha test on an opaque surface", BlendMode::Opaque, Material::kAlphaTestOn, true, {0, 0, 255}},
      {"alpha test taken off a cutout", BlendMode::Cutout, Material::kAlphaTestOn, false, {255, 0, 0}},
      {"premultiply taken off a transparent surface",
       BlendMode::Transparent,
       Material::kAlphaPremultiplyOn,
       false,
       {255, 0, 153}},
      {"an unknown keyword", BlendMode::Opaque, "_EMISSION", true, {255, 0, 0}},
  };
  for (const Case& c : cases) {
    Camera* camera = AddCamera(Vec3(0, 0, -5), Vec3(0));
    auto front = MakeMaterial(Vec4(1, 0, 0, 0.4f), c.mode);
    front->lit = false;
    if (c.on) {
      front->EnableKeyword(c.keyword);
    } else {
      front->DisableKeyword(c.keyword);
    }
    EXPECT_EQ(front->IsKeywordEnabled(c.keyword), c.on && c.keyword != "_EMISSION") << c.name;
    GameObject* square = AddMesh("Front", meshes::Box(Vec3(2, 2, 0.1f)), front, Vec3(0));
    GameObject* back = AddMesh("Back", meshes::Box(Vec3(6, 6, 0.1f)),
                               MakeUnlitMaterial(Vec4(0, 0, 1, 1), BlendMode::Opaque), Vec3(0, 0, 2));
    Render();
    const auto [x, y] = PixelOf(*camera, Vec3(0, 0, -0.05f));
    const test::Rgb p = Pixel(x, y);
    EXPECT_NEAR(p.r, c.expected.r, 3) << c.name;
    EXPECT_NEAR(p.g, c.expected.g, 3) << c.name;
    EXPECT_NEAR(p.b, c.expected.b, 3) << c.name;
    for (GameObject* g : {camera->gameObject(), square, back}) scene().DestroyImmediate(g);
  }
}

TEST_F(RenderTest, TheShaderDefaultQueueDrawsWithTheOpaqueGeometry) {
  struct Case {
    int queue;
    test::Rgb expected;
  };
  // A fading square (no depth writing) in front of a backdrop one queue after the geometry's: in
  // the shader's own queue it is drawn first and the backdrop paints over it; in the blended queue
  // it is drawn last and mixes with the backdrop.
  for (const Case& c : {Case{queue::kShaderDefault, {0, 0, 255}}, Case{queue::kTransparent, {128, 0, 128}}}) {
    Camera* camera = AddCamera(Vec3(0, 0, -5), Vec3(0));
    auto front = MakeMaterial(Vec4(1, 0, 0, 0.5f), BlendMode::Fade);
    front->lit = false;
    front->renderQueue = c.queue;
    auto backMaterial = MakeUnlitMaterial(Vec4(0, 0, 1, 1), BlendMode::Opaque);
    backMaterial->renderQueue = queue::kGeometry + 1;
    GameObject* square = AddMesh("Front", meshes::Box(Vec3(2, 2, 0.1f)), front, Vec3(0));
    GameObject* back = AddMesh("Back", meshes::Box(Vec3(6, 6, 0.1f)), backMaterial, Vec3(0, 0, 2));
    Render();
    const auto [x, y] = PixelOf(*camera, Vec3(0, 0, -0.05f));
    const test::Rgb p = Pixel(x, y);
    EXPECT_NEAR(p.r, c.expected.r, 3) << c.queue;
    EXPECT_NEAR(p.b, c.expected.b, 3) << c.queue;
    for (GameObject* g : {camera->gameObject(), square, back}) scene().DestroyImmediate(g);
  }
  Material m;
  m.renderQueue = queue::kShaderDefault;
  EXPECT_EQ(m.drawQueue(), queue::kGeometry);
}

TEST_F(RenderTest, NearerOpaqueSurfaceHidesTheFartherOneWhateverTheOrder) {
  Camera* camera = AddCamera(Vec3(0, 0, -5), Vec3(0));
  AddMesh("Far", meshes::Box(Vec3(2)), MakeUnlitMaterial(Vec4(0, 1, 0, 1), BlendMode::Opaque), Vec3(0, 0, 3));
  AddMesh("Near", meshes::Box(Vec3(1)), MakeUnlitMaterial(Vec4(1, 0, 0, 1), BlendMode::Opaque), Vec3(0));
  Render();
  const auto [x, y] = PixelOf(*camera, Vec3(0));
  EXPECT_EQ(Pixel(x, y).r, 255);
  EXPECT_EQ(Pixel(x, y).g, 0);
}

TEST_F(RenderTest, TexturesShowTheirTopRowAtTheTopOfAFace) {
  Camera* camera = AddCamera(Vec3(0, 0, -5), Vec3(0));
  // 1 x 2 picture: top row red, bottom row blue (rows listed from the top).
  auto material = MakeUnlitMaterial(Vec4(1), BlendMode::Opaque);
  material->texture = MakeTexture(1, 2, {255, 0, 0, 255, 0, 0, 255, 255});
  AddMesh("Picture", meshes::Box(Vec3(2, 2, 0.1f)), material, Vec3(0));
  Render();
  const auto [tx, ty] = PixelOf(*camera, Vec3(0, 0.8f, -0.05f));
  const auto [bx, by] = PixelOf(*camera, Vec3(0, -0.8f, -0.05f));
  EXPECT_GT(Pixel(tx, ty).r, 200);
  EXPECT_LT(Pixel(tx, ty).b, 50);
  EXPECT_GT(Pixel(bx, by).b, 200);
  EXPECT_LT(Pixel(bx, by).r, 50);
}

TEST_F(RenderTest, FrameStatisticsCountDrawsAndTriangles) {
  AddCamera(Vec3(0, 0, -8), Vec3(0));
  AddLight(Vec3(40, 30, 0), true);
  for (int i = 0; i < 3; ++i)
    AddMesh("Box", meshes::Box(), MakeMaterial(Vec4(1)), Vec3(static_cast<float>(i) - 1.0f, 0, 0));
  Render();
  const FrameStats& s = renderer->stats();
  EXPECT_EQ(s.shadowDrawCalls, 3);
  EXPECT_EQ(s.drawCalls, 6);
  EXPECT_EQ(s.triangles, 6 * 12);
  Render();
  EXPECT_GT(renderer->stats().frameMs, 0.0f);
  EXPECT_GT(renderer->stats().renderMs, 0.0f);
}

TEST_F(RenderTest, ThingsOutsideTheViewAreNotDrawnButStillCastShadows) {
  AddCamera(Vec3(0, 0, -8), Vec3(0));
  AddLight(Vec3(40, 30, 0), true);
  AddMesh("Seen", meshes::Box(), MakeMaterial(Vec4(1)), Vec3(0));
  AddMesh("Behind", meshes::Box(), MakeMaterial(Vec4(1)), Vec3(0, 0, -12));
  AddMesh("Aside", meshes::Box(), MakeMaterial(Vec4(1)), Vec3(3, 0, -7));  // just outside on the right
  // Half of a large box reaches into the view from the left: it is drawn.
  AddMesh("Edge", meshes::Box(Vec3(4)), MakeMaterial(Vec4(1)), Vec3(-7, 0, 0));
  Render();
  const FrameStats& s = renderer->stats();
  EXPECT_EQ(s.culled, 2);
  EXPECT_EQ(s.drawCalls - s.shadowDrawCalls, 2);
  EXPECT_GE(s.shadowDrawCalls, 3);  // the light's view is not the camera's
}

TEST_F(RenderTest, UiQuadsAreDrawnOverTheSceneInScreenPixels) {
  AddCamera(Vec3(0, 0, -5), Vec3(0));
  AddMesh("Box", meshes::Box(Vec3(20, 20, 1)), MakeUnlitMaterial(Vec4(0, 0, 1, 1), BlendMode::Opaque), Vec3(0, 0, 3));
  Texture picture;  // top row red, bottom row white
  picture.id = NewTextureId();
  picture.width = 1;
  picture.height = 2;
  picture.pixels = {255, 0, 0, 255, 255, 255, 255, 255};
  UiDrawList ui;
  UiQuad green;
  green.min = Vec2(0, 0);
  green.max = Vec2(40, 30);
  green.color = Vec4(0, 1, 0, 1);
  ui.quads.push_back(green);
  UiQuad pictureQuad;
  pictureQuad.min = Vec2(100, 60);
  pictureQuad.max = Vec2(140, 100);
  pictureQuad.texture = &picture;
  ui.quads.push_back(pictureQuad);
  UiQuad clipped = green;  // clipped to its left half
  clipped.min = Vec2(60, 0);
  clipped.max = Vec2(100, 20);
  clipped.color = Vec4(1, 1, 0, 1);
  clipped.clip = true;
  clipped.clipMin = Vec2(60, 0);
  clipped.clipMax = Vec2(80, 20);
  ui.quads.push_back(clipped);
  renderer->SetUiDrawList(&ui);
  Render();
  renderer->SetUiDrawList(nullptr);
  auto at = [&](int x, int yUp) { return Pixel(x, kHeight - 1 - yUp); };
  EXPECT_EQ(at(10, 10).g, 255);  // screen y counts up from the bottom
  EXPECT_EQ(at(10, 10).b, 0);
  EXPECT_EQ(at(10, 40).b, 255);
  EXPECT_EQ(at(120, 95).r, 255);  // the picture is upright: red on top
  EXPECT_EQ(at(120, 95).g, 0);
  EXPECT_EQ(at(120, 65).g, 255);
  EXPECT_EQ(at(70, 10).g, 255);  // inside the clip
  EXPECT_EQ(at(90, 10).b, 255);  // outside: the scene shows
  EXPECT_EQ(renderer->stats().uiQuads, 3);
  // Plain quads join the picture's draw; the clipped one needs its own.
  EXPECT_EQ(renderer->stats().drawCalls - 1, 2);
  EXPECT_EQ(renderer->stats().uiDrawCalls, 2);
}

TEST_F(RenderTest, TurnedUiQuadsRotateAboutTheirPivot) {
  AddCamera(Vec3(0, 0, -5), Vec3(0));
  UiDrawList ui;
  UiQuad bar;  // 60 x 10 across the middle, turned a quarter counter-clockwise: 10 x 60 upright
  bar.min = Vec2(50, 55);
  bar.max = Vec2(110, 65);
  bar.color = Vec4(1, 1, 1, 1);
  bar.angle = 3.14159265f / 2.0f;
  bar.pivot = Vec2(80, 60);
  ui.quads.push_back(bar);
  renderer->SetUiDrawList(&ui);
  Render();
  renderer->SetUiDrawList(nullptr);
  auto at = [&](int x, int yUp) { return Pixel(x, kHeight - 1 - yUp).brightness(); };
  EXPECT_EQ(at(80, 85), 3 * 255);  // above the pivot: now inside
  EXPECT_EQ(at(80, 35), 3 * 255);
  EXPECT_EQ(at(55, 60), 0);  // the ends of the unturned bar: now outside
  EXPECT_EQ(at(105, 60), 0);
}

TEST_F(RenderTest, ParticlesTrailsAndFloatingTextAddDrawnPixels) {
  Camera* camera = AddCamera(Vec3(0, 0, -5), Vec3(0));
  Render();
  const int baseDraws = renderer->stats().drawCalls;

  GameObject* fire = scene().CreateObject("Fire");
  auto* emitter = fire->AddComponent<ParticleEmitter>();
  emitter->startColor = emitter->endColor = Vec4(1, 0.5f, 0, 1);
  emitter->minSpeed = emitter->maxSpeed = 0.0f;
  emitter->gravity = Vec3(0);
  emitter->startSize = emitter->endSize = 1.0f;
  emitter->Emit(1);

  GameObject* blade = scene().CreateObject("Blade");
  blade->transform().SetPosition(Vec3(1.5f, 0, 0));
  auto* trail = blade->AddComponent<SwordTrail>();
  trail->tipOffset = Vec3(0, 1, 0);
  trail->baseOffset = Vec3(0);
  trail->lifetime = 10.0f;
  trail->headColor = trail->tailColor = Vec4(0, 1, 0, 1);

  GameObject* label = scene().CreateObject("Label");
  label->transform().SetPosition(Vec3(-1.5f, 0, 0));
  auto* text = label->AddComponent<TextMesh>();
  text->text = "刺";
  text->characterSize = 1.0f;
  text->color = Vec4(1, 1, 1, 1);

  Render();
  blade->transform().SetPosition(Vec3(2.0f, 0, 0));
  Render();
  EXPECT_EQ(renderer->stats().drawCalls, baseDraws + 3);
  const auto [fx, fy] = PixelOf(*camera, Vec3(0));
  EXPECT_GT(Pixel(fx, fy).r, 200);
  const auto [tx, ty] = PixelOf(*camera, Vec3(1.75f, 0.5f, 0));
  EXPECT_GT(Pixel(tx, ty).g, 200);
  // Some pixels of the glyph are lit around the label, and the text colour shows there.
  const auto [lx, ly] = PixelOf(*camera, label->transform().position());
  int lit = 0;
  for (int y = ly - 12; y <= ly + 12; ++y)
    for (int x = lx - 12; x <= lx + 12; ++x) lit += Pixel(x, y).brightness() > 600 ? 1 : 0;
  EXPECT_GT(lit, 20);
  EXPECT_LT(lit, 25 * 25);  // a glyph, not a filled square
}

TEST_F(RenderTest, ScreenshotIsAPngOfTheFrame) {
  AddCamera(Vec3(0, 0, -5), Vec3(0));
  AddMesh("Box", meshes::Box(Vec3(2)), MakeUnlitMaterial(Vec4(1, 0, 0, 1), BlendMode::Opaque), Vec3(0));
  Render();
  const auto file = dataFolder.path() / "shots" / "frame.png";
  ASSERT_TRUE(renderer->SaveScreenshot(file));
  int w = 0, h = 0, n = 0;
  unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &n, 4);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(w, kWidth);
  EXPECT_EQ(h, kHeight);
  const size_t centre = (static_cast<size_t>(kHeight / 2) * kWidth + kWidth / 2) * 4;
  EXPECT_EQ(pixels[centre], 255);
  EXPECT_EQ(pixels[0], 0);
  stbi_image_free(pixels);
}

TEST_F(RenderTest, ResizedScreenGivesFramesOfTheNewSizeAndKeepsTheAspect) {
  Camera* camera = AddCamera(Vec3(0, 0, -5), Vec3(0));
  AddMesh("Box", meshes::Box(Vec3(1)), MakeUnlitMaterial(Vec4(1, 0, 0, 1), BlendMode::Opaque), Vec3(0));
  platform->Resize(240, 80);
  Render();
  ASSERT_EQ(frame.width, 240);
  ASSERT_EQ(frame.height, 80);
  EXPECT_FLOAT_EQ(camera->aspect(), 3.0f);
  EXPECT_EQ(Pixel(120, 40).r, 255);
  // A unit box 4.5 units away spans the same share of the height as before: 80 / 5.2 = 15 pixels.
  EXPECT_EQ(Pixel(120, 40 - 6).r, 255);
  EXPECT_EQ(Pixel(120, 40 - 10).r, 0);
  EXPECT_EQ(Pixel(120 + 6, 40).r, 255);
  EXPECT_EQ(Pixel(120 + 10, 40).r, 0);
}

// The window backend on SDL's offscreen driver: the frame is also copied to the window.
TEST(WindowRenderTest, WindowBackendDrawsAndShowsFrames) {
  test::KeepGlDriversLoaded();
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  Engine engine;
  Platform& platform = engine.Service<Platform>();
  WindowOptions options;
  options.width = 64;
  options.height = 48;
  ASSERT_TRUE(platform.Open(options)) << platform.error();
  ASSERT_TRUE(platform.hasGl());
  Renderer& renderer = engine.Service<Renderer>();
  GameObject* cam = engine.scene().CreateObject("Camera");
  cam->transform().SetPosition(Vec3(0, 0, -3));
  cam->AddComponent<Camera>()->backgroundColor = Vec4(0, 0, 1, 1);
  for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60.0f);
  auto pixels = renderer.ReadPixels();
  ASSERT_TRUE(pixels.has_value());
  EXPECT_EQ(pixels->width, 64);
  EXPECT_EQ(pixels->pixels[2], 255);  // blue background
  EXPECT_EQ(renderer.stats().frames, 3);
}

TEST(NullRenderTest, AFrameDrawsNothingAndCountDrawsSaysWhatItWould) {
  test::TempFolder folder;
  Engine engine;
  Platform& platform = engine.Service<Platform>();
  WindowOptions options;
  options.backend = PlatformBackend::Null;
  ASSERT_TRUE(platform.Open(options));
  EXPECT_FALSE(engine.framesDrawn());
  Renderer& renderer = engine.Service<Renderer>();
  GameObject* cam = engine.scene().CreateObject("Camera");
  cam->AddComponent<Camera>();
  for (int i = 0; i < 4; ++i) {
    GameObject* g = engine.scene().CreateObject("Box");
    g->AddComponent<MeshRenderer>(meshes::Box(), MakeMaterial(Vec4(1)));
  }
  // Floating text would need the font and its atlas; a headless frame does not even load them.
  engine.scene().CreateObject("Label")->AddComponent<TextMesh>()->text = "刺";
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(renderer.stats().frames, 1);
  EXPECT_EQ(renderer.stats().drawCalls, 0);
  EXPECT_EQ(engine.FindService<TextService>(), nullptr);

  engine.scene().DestroyImmediate(engine.scene().Find("Label"));
  const FrameStats& counted = renderer.CountDraws();
  EXPECT_EQ(counted.drawCalls, 4);  // four meshes of their own: no two share a draw
  EXPECT_EQ(counted.triangles, 48);
  EXPECT_FALSE(renderer.ReadPixels().has_value());
  EXPECT_FALSE(renderer.SaveScreenshot(folder.path() / "none.png"));
}

}  // namespace
}  // namespace qf
