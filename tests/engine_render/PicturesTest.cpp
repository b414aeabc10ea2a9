// Pictures and frames in memory: instanced draws keep each surface's colour and place, pictures
// decoded from resources are not kept on the CPU yet survive a new context, the GPU's pictures
// stay within their budget, and PNG files are written a strip at a time without losing a pixel.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <stb_image.h>

#include "engine/render/Screenshot.h"
#include "engine/render/Texture.h"
#include "engine/resources/ResourceStore.h"
#include "tests/engine_render/RenderFixture.h"

namespace qf {
namespace {

using PicturesTest = test::RenderFixture;

std::pair<int, int> PixelOf(const Camera& camera, const Vec3& world) {
  const Vec3 s = camera.WorldToScreenPoint(world);
  return {static_cast<int>(s.x), camera.screenHeight() - 1 - static_cast<int>(s.y)};
}

// A picture decoded back from a PNG file, rows from the top.
FramePixels Decode(const std::filesystem::path& file) {
  FramePixels out;
  int n = 0;
  unsigned char* data = stbi_load(file.string().c_str(), &out.width, &out.height, &n, 4);
  if (!data) return out;
  out.pixels.assign(data, data + static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
  stbi_image_free(data);
  return out;
}

// Points the resource store at a folder while it lives.
class ResourceRoot {
 public:
  explicit ResourceRoot(const std::filesystem::path& root) : previous_(ResourceStore::Instance().root()) {
    ResourceStore::Instance().SetRoot(root);
  }
  ~ResourceRoot() { ResourceStore::Instance().SetRoot(previous_); }

 private:
  std::filesystem::path previous_;
};

TEST_F(PicturesTest, SurfacesSharingAMeshAreOneDrawEachInItsOwnColourAndPlace) {
  Camera* camera = AddCamera(Vec3(0, 0, -8), Vec3(0));
  AddLight(Vec3(40, 30, 0), true);
  const MeshPtr box = meshes::Box();
  const Vec4 colours[] = {Vec4(1, 0, 0, 1), Vec4(0, 1, 0, 1), Vec4(0, 0, 1, 1)};
  const Vec3 places[] = {Vec3(-2, 0, 0), Vec3(0, 0, 0), Vec3(2, 0, 0)};
  for (int i = 0; i < 3; ++i) AddMesh("Box", box, MakeUnlitMaterial(colours[i], BlendMode::Opaque), places[i]);
  Render();
  EXPECT_EQ(renderer->stats().drawCalls, 2);  // the boxes, and their shadows
  EXPECT_EQ(renderer->stats().shadowDrawCalls, 1);
  EXPECT_EQ(renderer->stats().triangles, 2 * 3 * 12);
  for (int i = 0; i < 3; ++i) {
    const auto [x, y] = PixelOf(*camera, places[i] - Vec3(0, 0, 0.5f));
    const test::Rgb p = Pixel(x, y);
    const Vec3 seen(p.r, p.g, p.b);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(seen[c], colours[i][c] * 255.0f, 2.0f) << "box " << i << " channel " << c;
  }
}

TEST_F(PicturesTest, APictureFromTheResourcesIsDecodedWhenDrawnNotKeptAndDrawnAgainInANewContext) {
  test::TempFolder resources;
  // 2 x 1: red on the left, green on the right.
  FramePixels picture{2, 1, {255, 0, 0, 255, 0, 255, 0, 255}};
  ASSERT_TRUE(WritePng(picture, resources.path() / "Texture" / "Pair.png"));
  ResourceRoot root(resources.path());
  const TexturePtr texture = LoadTexture("Texture/Pair");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width, 2);
  EXPECT_EQ(texture->height, 1);
  EXPECT_TRUE(texture->pixels.empty()) << "only the size is read when the picture is looked up";

  Camera* camera = AddCamera(Vec3(0, 0, -5), Vec3(0));
  auto material = MakeUnlitMaterial(Vec4(1), BlendMode::Opaque);
  material->texture = texture;
  AddMesh("Picture", meshes::Box(Vec3(2, 2, 0.1f)), material, Vec3(0));
  auto check = [&](const char* when) {
    Render();
    const auto [lx, ly] = PixelOf(*camera, Vec3(-0.6f, 0, -0.05f));
    const auto [rx, ry] = PixelOf(*camera, Vec3(0.6f, 0, -0.05f));
    EXPECT_GT(Pixel(lx, ly).r, 200) << when;
    EXPECT_LT(Pixel(lx, ly).g, 50) << when;
    EXPECT_GT(Pixel(rx, ry).g, 200) << when;
    EXPECT_TRUE(texture->pixels.empty()) << when << ": the pixels live on the GPU only";
  };
  check("first drawn");
  EXPECT_EQ(renderer->stats().textureUploads, 1);
  // A new context has none of the old GPU objects: the picture is decoded again from its file.
  WindowOptions options;
  options.backend = PlatformBackend::Offscreen;
  options.width = kWidth;
  options.height = kHeight;
  ASSERT_TRUE(platform->Open(options)) << platform->error();
  check("after a new context");
  EXPECT_EQ(renderer->stats().textureUploads, 1);
}

TEST_F(PicturesTest, PicturesNotDrawnLeaveTheGpuBeyondTheBudget) {
  AddCamera(Vec3(0, 0, -5), Vec3(0));
  renderer->settings().textureBudgetMegabytes = 1;
  // Two pictures of 1 MB each, made in memory (their pixels stay on the CPU).
  auto quad = [this](const char* name, const Vec4& tint) {
    auto material = MakeUnlitMaterial(tint, BlendMode::Opaque);
    material->texture = MakeTexture(512, 512);
    return AddMesh(name, meshes::Box(Vec3(2, 2, 0.1f)), material, Vec3(0));
  };
  GameObject* a = quad("A", Vec4(1, 0, 0, 1));
  GameObject* b = quad("B", Vec4(0, 1, 0, 1));
  b->SetActive(false);
  Render();
  EXPECT_EQ(renderer->stats().textureUploads, 1);
  a->SetActive(false);
  b->SetActive(true);
  Render();
  EXPECT_EQ(renderer->stats().textureUploads, 1);  // B, which needs A's room
  a->SetActive(true);
  b->SetActive(false);
  Render();
  EXPECT_EQ(renderer->stats().textureUploads, 1) << "A had to leave and comes back";
  // Without a limit nothing leaves: once both are there, taking turns costs no upload.
  renderer->settings().textureBudgetMegabytes = 0;
  a->SetActive(false);
  b->SetActive(true);
  Render();
  EXPECT_EQ(renderer->stats().textureUploads, 1);
  a->SetActive(true);
  b->SetActive(false);
  Render();
  EXPECT_EQ(renderer->stats().textureUploads, 0);
}

TEST_F(PicturesTest, ScreenshotsHoldExactlyThePixelsOfTheFrame) {
  Camera* camera = AddCamera(Vec3(0, 0, -5), Vec3(0));
  camera->backgroundColor = Vec4(0.2f, 0.3f, 0.4f, 1.0f);
  AddLight(Vec3(30, 20, 0), true);
  AddMesh("Ball", meshes::Sphere(1.2f), MakeMaterial(Vec4(0.9f, 0.5f, 0.2f, 1)), Vec3(0.5f, 0.3f, 0));
  Render();
  const auto file = dataFolder.path() / "shot.png";
  ASSERT_TRUE(renderer->SaveScreenshot(file));
  const FramePixels written = Decode(file);
  EXPECT_EQ(written.width, frame.width);
  EXPECT_EQ(written.height, frame.height);  // 120 rows: strips of 32 and a last, shorter one
  EXPECT_TRUE(written.pixels == frame.pixels);
}

TEST(PngTest, WrittenPicturesDecodeToTheSamePixels) {
  test::TempFolder folder;
  struct Case {
    int width, height;
  };
  for (const Case& c : {Case{1, 1}, Case{37, 45}, Case{300, 64}, Case{5, 200}}) {
    FramePixels picture{c.width, c.height, {}};
    picture.pixels.resize(static_cast<size_t>(c.width) * static_cast<size_t>(c.height) * 4);
    // Gradients, edges and noise, so that every row filter is worth choosing somewhere.
    std::uint32_t noise = 12345;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        noise = noise * 1664525u + 1013904223u;
        std::uint8_t* p = &picture.pixels[(static_cast<size_t>(y) * c.width + x) * 4];
        p[0] = static_cast<std::uint8_t>(x * 7);
        p[1] = static_cast<std::uint8_t>(y * 3);
        p[2] = static_cast<std::uint8_t>(x > c.width / 2 ? 255 : noise >> 24);
        p[3] = static_cast<std::uint8_t>((x + y) % 2 ? 255 : 128);
      }
    const auto file = folder.path() / "sub" / ("p" + std::to_string(c.width) + ".png");
    ASSERT_TRUE(WritePng(picture, file));
    const FramePixels back = Decode(file);
    EXPECT_EQ(back.width, c.width);
    EXPECT_EQ(back.height, c.height);
    EXPECT_TRUE(back.pixels == picture.pixels) << c.width << " x " << c.height;
  }
}

TEST(PngTest, ASourceThatFailsLeavesNoFile) {
  test::TempFolder folder;
  LogCapture logs;
  const auto file = folder.path() / "broken.png";
  const bool written = WritePng(
      40, 100, [](int first, int, std::uint8_t*) { return first < 64; }, file);
  EXPECT_FALSE(written);
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "cannot write"));
  FramePixels empty;
  EXPECT_FALSE(WritePng(empty, file));
}

}  // namespace
}  // namespace qf
