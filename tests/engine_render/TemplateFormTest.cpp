// Render components described by templates.

#include <nlohmann/json.hpp>

#include "engine/render/Atmosphere.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Template.h"
#include "tests/support/EngineFixture.h"

namespace qf {
namespace {

// InstantiateJson finds components by their type name, so the render components are registered
// before a test body runs. A fixture is constructed anew for each test while the registry is
// shared, so registering has to work repeatedly.
class TemplateFormTest : public test::EngineFixture {
 protected:
  TemplateFormTest() { RegisterRenderComponents(ComponentRegistry::Instance()); }
};

TEST_F(TemplateFormTest, MeshRendererBuildsItsShapeAndMaterialFromFields) {
  const auto description = nlohmann::json::parse(R"({
    "name": "Pillar",
    "components": [{"type": "MeshRenderer", "shape": "Capsule", "size": [0.6, 3, 0.6],
                    "color": [0.2, 0.5, 0.4, 0.5], "blendMode": "Fade", "castShadows": false}]})");
  GameObject* g = InstantiateJson(description, nullptr, "test");
  ASSERT_NE(g, nullptr);
  auto* r = g->GetComponent<MeshRenderer>();
  ASSERT_NE(r, nullptr);
  ASSERT_TRUE(r->mesh);
  ASSERT_TRUE(r->material);
  // The capsule's tips are its farthest points, 3 / 2 = 1.5 from the centre. The corners of a box
  // of the same size would be about 1.56 away, outside the tolerance, so this also tells the
  // shapes apart.
  const Vec4 bounds = r->mesh->BoundingSphere();
  EXPECT_NEAR(bounds.w, 1.5f, 1e-3f);  // half the height
  EXPECT_EQ(r->material->mode, BlendMode::Fade);
  // The description has no field for depth writing; it follows from the Fade mode.
  EXPECT_FALSE(r->material->depthWrite);
  EXPECT_EQ(r->material->color, Vec4(0.2f, 0.5f, 0.4f, 0.5f));
  EXPECT_FALSE(r->castShadows);
}

TEST_F(TemplateFormTest, AtmosphereHoldsTheFogAmbientAndSkyWhileItLivesAndGivesThemBack) {
  RenderSettings& settings = engine.Service<Renderer>().settings();
  settings.fog = false;
  // A copy, while settings is a reference to the live values. Fog is switched off first so that
  // both its switching on and its return can be seen.
  const RenderSettings before = settings;
  GameObject* cameraObject = scene().CreateObject("Main Camera");
  auto* camera = cameraObject->AddComponent<Camera>();
  const Vec4 sky = camera->backgroundColor;
  const auto description = nlohmann::json::parse(R"({
    "name": "Snow",
    "components": [{"type": "Atmosphere", "ambient": [0.5, 0.55, 0.6], "fogColor": [0.8, 0.85, 0.9],
                    "fogStart": 30, "fogEnd": 140, "sky": [0.82, 0.86, 0.9, 1]}]})");
  GameObject* land = InstantiateJson(description, nullptr, "test");
  ASSERT_NE(land, nullptr);
  // No frame has been stepped yet: the values hold as soon as the template is instantiated.
  EXPECT_EQ(settings.ambient, Vec3(0.5f, 0.55f, 0.6f));
  EXPECT_TRUE(settings.fog);
  EXPECT_EQ(settings.fogColor, Vec3(0.8f, 0.85f, 0.9f));
  EXPECT_EQ(settings.fogStart, 30.0f);
  EXPECT_EQ(settings.fogEnd, 140.0f);
  EXPECT_EQ(camera->backgroundColor, Vec4(0.82f, 0.86f, 0.9f, 1.0f));

  scene().Destroy(land);
  // The old values are expected after one more frame, not straight after Destroy.
  StepFrames(1);
  EXPECT_EQ(settings.ambient, before.ambient);
  EXPECT_FALSE(settings.fog);
  EXPECT_EQ(settings.fogColor, before.fogColor);
  EXPECT_EQ(settings.fogStart, before.fogStart);
  EXPECT_EQ(settings.fogEnd, before.fogEnd);
  EXPECT_EQ(camera->backgroundColor, sky);
}

// Each case has one wrong field and one valid one, so the logged message can only come from the
// wrong one. The object and its component are still created; just the mesh stays empty.
TEST_F(TemplateFormTest, UnknownShapeOrBlendModeIsAnErrorAndDrawsNothing) {
  struct Case {
    const char* shape;
    const char* blend;
    const char* message;
  };
  for (const Case& c :
       {Case{"Teapot", "Opaque", "unknown shape 'Teapot'"}, Case{"Box", "Glow", "unknown blend mode 'Glow'"}}) {
    // nlohmann turns a braced list of key and value pairs into an object and other lists into
    // arrays, so the extra braces make components an array holding one object.
    nlohmann::json description = {
        {"name", "Thing"}, {"components", {{{"type", "MeshRenderer"}, {"shape", c.shape}, {"blendMode", c.blend}}}}};
    GameObject* g = InstantiateJson(description, nullptr, "test");
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(g->GetComponent<MeshRenderer>()->mesh) << c.shape;
    EXPECT_TRUE(logs.Contains(LogLevel::Error, c.message)) << c.message;
  }
}

}  // namespace
}  // namespace qf
