/*
 * Checks the camera's projection against points worked out by hand, and the orbit rig's placement
 * of a camera around a target. Screen points carry pixels in x and y and depth along the view in
 * z, with y growing upwards. The camera tests compare both directions, world to screen and back.
 * The rig tests feed in input, call Advance, and then read the camera's transform, which the rig
 * writes.
 */
#include <glm/gtc/epsilon.hpp>

#include "engine/render/Camera.h"
#include "engine/render/OrbitCameraRig.h"
#include "tests/support/EngineFixture.h"

namespace qf {
namespace {

::testing::AssertionResult Near(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
  // Compares each component on its own; a failure prints both vectors, which a plain boolean would
  // not.
  if (glm::all(glm::epsilonEqual(a, b, eps))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}

class CameraTest : public test::EngineFixture {
 protected:
  // 90 degrees vertically on a 200 x 100 screen: one unit of height at distance d spans 50/d pixels.
  Camera* MakeCamera(const Vec3& position, const Vec3& euler) {
    GameObject* g = scene().CreateObject("Camera");
    g->transform().SetPosition(position);
    g->transform().SetEulerAngles(euler);
    auto* c = g->AddComponent<Camera>();
    c->fieldOfView = 90.0f;
    c->nearClipPlane = 0.1f;
    // Sets the size by hand, as no window is open. The 2:1 shape makes the view 180 degrees of
    // neither axis but twice as wide as high at any depth.
    c->SetScreenSize(200, 100);
    return c;
  }
};

TEST_F(CameraTest, WorldToScreenPointOfKnownPoints) {
  struct Case {
    Vec3 cameraPosition, cameraEuler, world, screen;
  };
  // Example: (-4, -2, 4) is at depth 4, where a unit spans 50 / 4 = 12.5 pixels, so it lands at x
  // = 100 - 50 = 50 and y = 50 - 25 = 25.
  const Case cases[] = {
      // Looking along +z from the origin.
      {{0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {100, 50, 10}},
      {{0, 0, 0}, {0, 0, 0}, {0, 5, 5}, {100, 100, 5}},
      {{0, 0, 0}, {0, 0, 0}, {10, 0, 10}, {150, 50, 10}},  // +x is to the right
      {{0, 0, 0}, {0, 0, 0}, {-4, -2, 4}, {50, 25, 4}},
      // Turned to look along +x: its right is -z.
      {{0, 0, 0}, {0, 90, 0}, {10, 0, 0}, {100, 50, 10}},
      {{0, 0, 0}, {0, 90, 0}, {10, 0, -10}, {150, 50, 10}},
      // Moved and pitched down 90 degrees: looking down, its up is +z.
      {{3, 10, 0}, {90, 0, 0}, {3, 0, 5}, {100, 75, 10}},
  };
  for (const Case& c : cases) {
    Camera* camera = MakeCamera(c.cameraPosition, c.cameraEuler);
    EXPECT_TRUE(Near(camera->WorldToScreenPoint(c.world), c.screen))
        << "point " << c.world.x << "," << c.world.y << "," << c.world.z;
    // Removes the camera at once, so that cameras do not pile up in the scene over the cases.
    scene().DestroyImmediate(camera->gameObject());
  }
}

TEST_F(CameraTest, PointsBehindTheCameraHaveNegativeDepth) {
  Camera* camera = MakeCamera(Vec3(0), Vec3(0));
  // Callers can tell a point behind the camera by the sign of z; x and y alone do not show it.
  EXPECT_NEAR(camera->WorldToScreenPoint(Vec3(1, 1, -5)).z, -5.0f, 1e-4f);
}

TEST_F(CameraTest, ViewportRectPlacesTheViewOnPartOfTheScreen) {
  Camera* camera = MakeCamera(Vec3(0), Vec3(0));
  camera->rect = Vec4(0.5f, 0.0f, 0.5f, 1.0f);  // right half: 100 x 100 pixels
  EXPECT_TRUE(Near(camera->WorldToScreenPoint(Vec3(0, 0, 10)), Vec3(150, 50, 10)));
  // The view is square, so at depth 10 it reaches 10 units to each side: x = 10 falls on the right
  // edge, 150 + 50 = 200.
  EXPECT_TRUE(Near(camera->WorldToScreenPoint(Vec3(10, 0, 10)), Vec3(200, 50, 10)));
}

TEST_F(CameraTest, ScreenPointToRayRunsThroughThePointsThatProjectThere) {
  Camera* camera = MakeCamera(Vec3(1, 2, 3), Vec3(20, 35, 0));
  // The centre, two opposite corners and an arbitrary point, seen from a moved and turned camera
  // so that no axis lines up by chance.
  const Vec2 screens[] = {{100, 50}, {0, 0}, {200, 100}, {37, 81}};
  for (const Vec2& s : screens) {
    const Ray ray = camera->ScreenPointToRay(s);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-4f);
    // Each point along the ray must project back to the same pixel, whatever its distance.
    for (float d : {1.0f, 7.0f, 40.0f}) {
      const Vec3 back = camera->WorldToScreenPoint(ray.GetPoint(d));
      EXPECT_NEAR(back.x, s.x, 0.05f);
      EXPECT_NEAR(back.y, s.y, 0.05f);
    }
    // Here the third component is the depth along the view, so the round trip must return it too.
    const Vec3 world = camera->ScreenToWorldPoint(Vec3(s, 12.0f));
    EXPECT_TRUE(Near(camera->WorldToScreenPoint(world), Vec3(s, 12.0f), 0.02f));
  }
  EXPECT_TRUE(Near(camera->ScreenPointToRay(Vec2(100, 50)).direction, camera->transform().forward(), 1e-4f));
}

TEST_F(CameraTest, MainPrefersTheCameraTaggedMainCamera) {
  Camera* first = MakeCamera(Vec3(0), Vec3(0));
  // With no camera tagged, the one that exists is used.
  EXPECT_EQ(Camera::Main(scene()), first);
  Camera* tagged = MakeCamera(Vec3(1), Vec3(0));
  tagged->gameObject()->tag = "MainCamera";
  EXPECT_EQ(Camera::Main(scene()), tagged);
  // A disabled camera is passed over even though it has the tag.
  tagged->SetEnabled(false);
  EXPECT_EQ(Camera::Main(scene()), first);
}

class OrbitCameraRigTest : public test::EngineFixture {
 protected:
  // The pivot is the target plus the offset, (5, 1, 5). With zero pitch and a distance of 4, the
  // camera starts at (5, 1, 1), looking along +z. Speeds of 1 make the input count directly in
  // degrees.
  void SetUp() override {
    target = scene().CreateObject("Target");
    target->transform().SetPosition(Vec3(5, 0, 5));
    GameObject* g = scene().CreateObject("Camera");
    camera = g->AddComponent<Camera>();
    rig = g->AddComponent<OrbitCameraRig>();
    rig->followTarget = target;
    rig->targetOffset = Vec3(0, 1, 0);
    rig->distance = 4.0f;
    rig->pitch = 0.0f;
    rig->horizontalSpeed = 1.0f;
    rig->verticalSpeed = 1.0f;
  }
  GameObject* target = nullptr;
  Camera* camera = nullptr;
  OrbitCameraRig* rig = nullptr;
};

TEST_F(OrbitCameraRigTest, SitsBehindTheTargetAndTurnsWithTheHorizontalAxis) {
  rig->Advance(1.0f / 60.0f);
  EXPECT_TRUE(Near(camera->transform().position(), Vec3(5, 1, 1)));
  EXPECT_TRUE(Near(camera->transform().forward(), kForward));
  rig->AddInput(90.0f, 0.0f);
  rig->Advance(1.0f / 60.0f);
  // A quarter turn to the right: the camera now looks along +x from the target's -x side.
  EXPECT_TRUE(Near(camera->transform().position(), Vec3(1, 1, 5)));
  EXPECT_TRUE(Near(camera->transform().forward(), kRight));
  // Advance clears the input, so a later frame without new input does not turn the camera again.
  EXPECT_FLOAT_EQ(rig->horizontalAxis(), 0.0f);  // input is used once
}

TEST_F(OrbitCameraRigTest, PitchIsClampedAndRaisesTheCamera) {
  rig->AddInput(0.0f, 30.0f);
  // A time step of 0 still applies the input. At 30 degrees the camera rises by 4 * sin(30) = 2
  // above the pivot's height of 1, so y is about 3.
  rig->Advance(0.0f);
  EXPECT_GT(camera->transform().position().y, 1.0f + 1.9f);
  rig->AddInput(0.0f, 1000.0f);
  rig->Advance(0.0f);
  EXPECT_FLOAT_EQ(rig->pitch, rig->maxPitch);
  rig->AddInput(0.0f, -5000.0f);
  rig->Advance(0.0f);
  EXPECT_FLOAT_EQ(rig->pitch, rig->minPitch);
}

TEST_F(OrbitCameraRigTest, FollowsAMovingTargetSmoothlyAndKeepsItInTheCentre) {
  camera->SetScreenSize(200, 100);
  // The first call places the pivot on the target without smoothing, which gives the next call a
  // known start at x = 5.
  rig->Advance(1.0f / 60.0f);
  target->transform().SetPosition(Vec3(6, 0, 5));
  rig->Advance(1.0f / 60.0f);
  // The gap is one unit, and each call closes the share 1 - exp(-sharpness * dt) of it.
  const float expected = 5.0f + (1.0f - std::exp(-rig->followSharpness / 60.0f));
  EXPECT_NEAR(rig->pivot().x, expected, 1e-4f);
  // Five seconds of frames, enough for the remaining gap to shrink below the tolerance.
  for (int i = 0; i < 300; ++i) rig->Advance(1.0f / 60.0f);
  EXPECT_TRUE(Near(rig->pivot(), Vec3(6, 1, 5)));
  const Vec3 screen = camera->WorldToScreenPoint(Vec3(6, 1, 5));
  EXPECT_NEAR(screen.x, 100.0f, 0.01f);
  EXPECT_NEAR(screen.y, 50.0f, 0.01f);
  // The pivot's depth is the rig's distance of 4, so the camera follows along and does not merely
  // turn.
  EXPECT_NEAR(screen.z, 4.0f, 1e-3f);
}

TEST_F(OrbitCameraRigTest, LooksAtTheLookAtTargetWhenOneIsSet) {
  GameObject* other = scene().CreateObject("Other");
  other->transform().SetPosition(Vec3(9, 0, 9));
  rig->lookAtTarget = other;
  rig->Advance(0.0f);
  // The aim is at (9, 1, 9), one unit above the other object's origin, the same height that
  // targetOffset adds to the followed target.
  const Vec3 toOther = glm::normalize(Vec3(9, 1, 9) - camera->transform().position());
  EXPECT_TRUE(Near(camera->transform().forward(), toOther));
}

}  // namespace
}  // namespace qf
