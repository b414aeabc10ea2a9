// Particles, trails and the bone figure, stepped by the renderer with no GL (null backend).

#include <glm/gtc/epsilon.hpp>

#include "engine/render/BoneFigure.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "engine/render/SwordTrail.h"
#include "tests/support/EngineFixture.h"

namespace qf {
namespace {

// The tests step at 60 frames to the second, so n frames last n / 60 s; the frame counts below are
// chosen against lifetimes in seconds.
class EffectsTest : public test::EngineFixture {
 protected:
  // The returned service is dropped: the call is made so that the renderer is in the engine before
  // a test steps a frame, since it is what moves the effects on.
  void SetUp() override { engine.Service<Renderer>(); }
  // The fixed seed makes the emitter's random choices the same on every run, so the ranges and
  // counts checked below do not vary.
  ParticleEmitter* AddEmitter() {
    GameObject* g = scene().CreateObject("Emitter");
    auto* e = g->AddComponent<ParticleEmitter>();
    e->Seed(7);
    return e;
  }
};

// Emit adds its particles within the call, before a frame is stepped. The step counts keep clear
// of the exact moment of death: 24 frames are 0.4 s, and 24 + 7 = 31 frames are about 0.517 s,
// just past the 0.5 s lifetime, so rounding in the summed time cannot decide the result.
TEST_F(EffectsTest, BurstSpawnsAtOnceAndParticlesDieAfterTheirLifetime) {
  ParticleEmitter* e = AddEmitter();
  e->minLifetime = e->maxLifetime = 0.5f;
  e->Emit(20);
  EXPECT_EQ(e->aliveCount(), 20);
  StepFrames(24);  // 0.4 s
  EXPECT_EQ(e->aliveCount(), 20);
  StepFrames(7);
  EXPECT_EQ(e->aliveCount(), 0);
}

TEST_F(EffectsTest, ContinuousEmissionFollowsTheRateAndTheCap) {
  ParticleEmitter* e = AddEmitter();
  e->rate = 30.0f;
  // Longer than the 210 frames (3.5 s) of the whole test, so no particle dies and the count shows
  // emission alone.
  e->minLifetime = e->maxLifetime = 10.0f;
  StepFrames(60);
  // One second at 30 a second; the margin of 1 allows for a fraction of a particle still owed at
  // the last frame.
  EXPECT_NEAR(e->aliveCount(), 30, 1);
  e->maxParticles = 40;
  // Two more seconds at this rate would bring about 60 more, 90 in all, so the cap of 40 is what
  // stops the count.
  StepFrames(120);
  EXPECT_EQ(e->aliveCount(), 40);
  e->emitting = false;
  const int before = e->aliveCount();
  StepFrames(30);
  EXPECT_EQ(e->aliveCount(), before);
}

TEST_F(EffectsTest, ParticlesLeaveInsideTheConeAndFall) {
  ParticleEmitter* e = AddEmitter();
  e->transform().SetEulerAngles(Vec3(0, 90, 0));  // local +y stays up; the cone is around +y
  e->spreadDegrees = 20.0f;
  e->gravity = Vec3(0.0f);
  e->Emit(200);
  // Read before a frame is stepped, so these are the velocities given at launch.
  for (const Particle& p : e->particles()) {
    const float angle = AngleDegrees(p.velocity, kUp);
    ASSERT_LE(angle, 20.0f + 1e-3f);
    ASSERT_GE(glm::length(p.velocity), e->minSpeed - 1e-4f);
    ASSERT_LE(glm::length(p.velocity), e->maxSpeed + 1e-4f);
  }
  e->gravity = Vec3(0, -9.8f, 0);
  const float vy = e->particles().front().velocity.y;
  StepFrames(6);
  // 6 frames are 0.1 s, so the speed along y changes by -9.8 * 0.1 = -0.98. The comparison needs
  // the first particle to be the same one before and after the steps.
  EXPECT_NEAR(e->particles().front().velocity.y, vy - 9.8f * 0.1f, 1e-3f);
}

TEST_F(EffectsTest, FinishedBurstDestroysItsObjectWhenAsked) {
  ParticleEmitter* e = AddEmitter();
  e->destroyWhenDone = true;
  e->minLifetime = e->maxLifetime = 0.1f;
  e->Emit(5);
  // The object is watched through a Ref, which turns false once it is destroyed; a plain pointer
  // could not tell.
  Ref<GameObject> object(e->gameObject());
  // 3 frames (0.05 s) leave the burst alive; the 5 that follow make 8 frames, about 0.133 s, past
  // the 0.1 s lifetime.
  StepFrames(3);
  EXPECT_TRUE(object);
  StepFrames(5);
  EXPECT_FALSE(object);
}

TEST_F(EffectsTest, CameraFacingQuadsFollowTheCameraAxes) {
  ParticleEmitter* e = AddEmitter();
  // With no speed and no frame stepped, the particle stays at the origin, so the corners depend
  // only on the size and the axes: a size of 2 reaches 1 to each side.
  e->minSpeed = e->maxSpeed = 0.0f;
  e->startSize = 2.0f;
  e->Emit(1);
  Mesh m;
  e->BuildGeometry(kRight, kUp, m);
  ASSERT_EQ(m.vertices.size(), 4u);
  EXPECT_EQ(m.vertices[0].position, Vec3(-1, -1, 0));
  EXPECT_EQ(m.vertices[2].position, Vec3(1, 1, 0));
}

TEST_F(EffectsTest, TrailRecordsTheBladeAndForgetsOldSections) {
  GameObject* blade = scene().CreateObject("Blade");
  auto* trail = blade->AddComponent<SwordTrail>();
  trail->lifetime = 0.1f;
  // One move and one step per pass gives one section per position. The three frames take 0.05 s,
  // within the 0.1 s lifetime, so none has been dropped yet.
  for (int i = 0; i < 3; ++i) {
    blade->transform().SetPosition(Vec3(0.1f * static_cast<float>(i), 0, 0));
    StepFrames(1);
  }
  ASSERT_EQ(trail->sections().size(), 3u);
  EXPECT_TRUE(glm::all(glm::epsilonEqual(trail->sections().back().tip, Vec3(0.2f, 0, 1), 1e-5f)));
  Mesh m;
  trail->BuildGeometry(static_cast<float>(engine.time().time), m);
  EXPECT_EQ(m.triangleCount(), 4u);                         // two quads between three sections
  EXPECT_GT(m.vertices[4].color.a, m.vertices[0].color.a);  // newer is more opaque
  // Standing still adds nothing; after the lifetime everything is gone but the last record.
  StepFrames(12);
  // The 12 frames last 0.2 s, twice the lifetime.
  EXPECT_EQ(trail->sections().size(), 1u);
}

TEST_F(EffectsTest, FigureHasTheNamedBonesAndPosesThem) {
  GameObject* g = scene().CreateObject("Figure");
  auto* figure = g->AddComponent<BoneFigure>();
  for (const char* name : {"Hips", "Spine", "Head", "LeftArm", "LeftForearm", "RightArm", "RightForearm", "LeftThigh",
                           "LeftShin", "RightThigh", "RightShin", "Sword"}) {
    EXPECT_NE(figure->Bone(name), nullptr) << name;
  }
  EXPECT_EQ(figure->Bone("Tail"), nullptr);
  // An unknown bone is refused with false, as Bone answers null for it, rather than being created.
  EXPECT_FALSE(figure->SetBoneRotation("Tail", IdentityQuat()));
  // Stands about 1.8 tall, the head on top.
  EXPECT_NEAR(figure->Bone("Head")->position().y, 1.56f, 0.05f);

  // Raising the right arm forwards swings the forearm in front of the shoulder.
  const Vec3 shoulder = figure->Bone("RightArm")->position();
  const Vec3 elbowBefore = figure->Bone("RightForearm")->position();
  EXPECT_LT(elbowBefore.y, shoulder.y - 0.2f);
  // -90 degrees about +x turns the hanging arm's direction from -y to +z, which is forwards. The
  // elbow therefore rises to the shoulder's height and lies the upper arm's length, 0.29, in front
  // of it.
  ASSERT_TRUE(figure->SetBoneRotation("RightArm", glm::angleAxis(glm::radians(-90.0f), kRight)));
  const Vec3 elbow = figure->Bone("RightForearm")->position();
  EXPECT_NEAR(elbow.y, shoulder.y, 1e-3f);
  EXPECT_NEAR(elbow.z, shoulder.z + 0.29f, 1e-3f);
  // The sword goes with the hand.
  EXPECT_GT(figure->Bone("Sword")->position().z, elbow.z);

  // The identity puts the arm back at rest, so the elbow must return to where it was before the
  // swing.
  figure->SetPose({{"RightArm", IdentityQuat()}, {"Head", glm::angleAxis(glm::radians(90.0f), kUp)}});
  EXPECT_TRUE(glm::all(glm::epsilonEqual(figure->Bone("RightForearm")->position(), elbowBefore, 1e-4f)));
  // q and -q are the same rotation, so the size of the dot product is compared: 1 means equal
  // whichever sign is stored.
  EXPECT_NEAR(std::abs(glm::dot(figure->Bone("Head")->localRotation(), glm::angleAxis(glm::radians(90.0f), kUp))), 1.0f,
              1e-4f);
}

}  // namespace
}  // namespace qf
