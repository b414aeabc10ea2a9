/*
 * Runs tweens and sequences on scene objects and checks where the objects end up and which
 * callbacks have run. A test builds a tween, advances the engine with StepFrames and reads the
 * results between steps, so its expectations follow from frame count times kFrame. The callbacks
 * write to the test's locals by reference, so those must outlive the last step.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

namespace qf::test {
namespace {

using Calls = std::vector<std::string>;

class TweenTest : public EngineFixture {
 protected:
  // Four frames make exactly 0.5 s, so a tween can be expected to end on a given frame without
  // rounding pushing it to the next.
  static constexpr float kFrame = 0.125f;  // exact in binary
  GameObject* Make(const char* name = "panel") { return scene().CreateObject(name); }
};

void ExpectNear(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// The appended callbacks sit at 0.5 s and 1.0 s, the inserted one at 0.25 s although it is added
// last. Landing exactly on a callback's time fires it. At 1.0 s "second" comes before "complete".
TEST_F(TweenTest, SequenceCallbacksFireInTimelineOrder) {
  GameObject* g = Make();
  Calls calls;
  auto seq = tween::NewSequence();
  seq->Append(tween::LocalMove(g->transform(), Vec3(1, 0, 0), 0.5f))
      .AppendCallback([&] { calls.push_back("first"); })
      .Append(tween::LocalMove(g->transform(), Vec3(1, 1, 0), 0.5f))
      .AppendCallback([&] { calls.push_back("second"); })
      .InsertCallback(0.25f, [&] { calls.push_back("quarter"); });
  seq->OnComplete([&] { calls.push_back("complete"); });
  StepFrames(2, kFrame);
  EXPECT_EQ(calls, (Calls{"quarter"}));
  StepFrames(2, kFrame);
  EXPECT_EQ(calls, (Calls{"quarter", "first"}));
  ExpectNear(g->transform().localPosition(), Vec3(1, 0, 0));
  StepFrames(4, kFrame);
  EXPECT_EQ(calls, (Calls{"quarter", "first", "second", "complete"}));
  ExpectNear(g->transform().localPosition(), Vec3(1, 1, 0));
  EXPECT_FALSE(seq->IsActive());
}

TEST_F(TweenTest, KillByIdStopsASequenceAndItsCallbacks) {
  GameObject* g = Make();
  Calls calls;
  auto seq = tween::NewSequence();
  seq->Append(tween::LocalMove(g->transform(), Vec3(1, 0, 0), 0.5f))
      .AppendCallback([&] { calls.push_back("first"); })
      .Append(tween::LocalMove(g->transform(), Vec3(1, 1, 0), 0.5f))
      .AppendCallback([&] { calls.push_back("second"); });
  seq->SetId("shake").OnComplete([&] { calls.push_back("complete"); });
  StepFrames(5, kFrame);
  EXPECT_EQ(tween::Kill("shake"), 1);
  const Vec3 stopped = g->transform().localPosition();
  StepFrames(8, kFrame);
  EXPECT_EQ(calls, (Calls{"first"}));
  EXPECT_EQ(g->transform().localPosition(), stopped);
  EXPECT_FALSE(seq->IsActive());
  EXPECT_FALSE(seq->IsPlaying());
  EXPECT_EQ(tween::Kill("shake"), 0);
}

// Four frames are half of the 1 s move, so a linear ease gives x = 2 of 4.
TEST_F(TweenTest, MoveFollowsItsEase) {
  GameObject* g = Make();
  g->transform().SetPosition(Vec3(0, 0, 0));
  tween::Move(g->transform(), Vec3(4, 0, 0), 1.0f)->SetEase(Ease::Linear);
  StepFrames(4, kFrame);
  ExpectNear(g->transform().position(), Vec3(2, 0, 0));
  StepFrames(4, kFrame);
  ExpectNear(g->transform().position(), Vec3(4, 0, 0));
}

// The offset is added to the local position: (2, 0, 0) plus (0, 0, 1.5). The id is found even
// before the first frame. The move takes two frames; after the third the handle can still be
// queried.
TEST_F(TweenTest, RelativeLocalMoveStartsFromWhereTheObjectIsWhenItStarts) {
  GameObject* g = Make();
  g->transform().SetLocalPosition(Vec3(2, 0, 0));
  auto lunge = tween::LocalMoveBy(g->transform(), Vec3(0, 0, 1.5f), 0.25f);
  lunge->SetId("frontMove");
  EXPECT_TRUE(tween::IsTweening("frontMove"));
  StepFrames(3, kFrame);
  ExpectNear(g->transform().localPosition(), Vec3(2, 0, 1.5f));
  EXPECT_FALSE(lunge->IsPlaying());
  EXPECT_FALSE(tween::IsTweening("frontMove"));
}

// The twelve frames last 1.5 s, longer than the 1 s tween, so a completion would have shown up.
// Destroying the target ends it through OnKill instead.
TEST_F(TweenTest, TweenDiesWithItsTargetWithoutCompleting) {
  GameObject* g = Make();
  bool completed = false, killed = false;
  auto t = tween::Scale(g->transform(), 3.0f, 1.0f);
  t->OnComplete([&] { completed = true; }).OnKill([&] { killed = true; });
  StepFrames(2, kFrame);
  scene().Destroy(g);
  StepFrames(10, kFrame);
  EXPECT_FALSE(t->IsActive());
  EXPECT_FALSE(completed);
  EXPECT_TRUE(killed);
}

TEST_F(TweenTest, KillByTargetKillsOnlyThatTargetsTweens) {
  GameObject* a = Make("a");
  GameObject* b = Make("b");
  auto ta = tween::LocalMove(a->transform(), Vec3(1), 1.0f);
  auto tb = tween::LocalMove(b->transform(), Vec3(1), 1.0f);
  EXPECT_EQ(tween::KillTarget(a), 1);
  EXPECT_FALSE(ta->IsActive());
  EXPECT_TRUE(tb->IsActive());
}

// Passing true applies the end value and runs OnComplete within the Kill call, as no frame is
// stepped before the checks.
TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
  GameObject* g = Make();
  bool completed = false;
  tween::LocalMove(g->transform(), Vec3(5, 0, 0), 1.0f)->SetId("fly").OnComplete([&] { completed = true; });
  StepFrames(1, kFrame);
  tween::Kill("fly", true);
  EXPECT_TRUE(completed);
  ExpectNear(g->transform().localPosition(), Vec3(5, 0, 0));
}

TEST_F(TweenTest, LoopsRestartOrYoyo) {
  GameObject* g = Make();
  int steps = 0;
  tween::LocalMove(g->transform(), Vec3(1, 0, 0), 0.5f)
      ->SetEase(Ease::Linear)
      .SetLoops(2, LoopType::Yoyo)
      .OnStepComplete([&] { ++steps; });
  StepFrames(4, kFrame);
  ExpectNear(g->transform().localPosition(), Vec3(1, 0, 0));
  StepFrames(2, kFrame);
  ExpectNear(g->transform().localPosition(), Vec3(0.5f, 0, 0));
  StepFrames(2, kFrame);
  ExpectNear(g->transform().localPosition(), Vec3(0, 0, 0));
  EXPECT_EQ(steps, 2);
}

// Three passes of 0.5 s fill the 12 frames. The final scale of 1 rather than 5 shows that the
// callback runs after the tween's last write in a pass.
TEST_F(TweenTest, SequenceLoopsReplayItsCallbacks) {
  GameObject* g = Make();
  int pulses = 0;
  auto seq = tween::NewSequence();
  seq->Append(tween::Scale(g->transform(), 5.0f, 0.5f)).AppendCallback([&] {
    ++pulses;
    g->transform().SetLocalScale(Vec3(1));
  });
  seq->SetLoops(3);
  StepFrames(12, kFrame);
  EXPECT_EQ(pulses, 3);
  EXPECT_FALSE(seq->IsActive());
  ExpectNear(g->transform().localScale(), Vec3(1));
}

// Join starts b together with a, while Insert places c by absolute time, from 0.75 s to 1.0 s, so
// c is untouched at 0.5 s.
TEST_F(TweenTest, JoinRunsAlongsideAndInsertAtItsTime) {
  GameObject* a = Make("a");
  GameObject* b = Make("b");
  GameObject* c = Make("c");
  auto seq = tween::NewSequence();
  seq->Append(tween::LocalMove(a->transform(), Vec3(1, 0, 0), 0.5f))
      .Join(tween::LocalMove(b->transform(), Vec3(2, 0, 0), 0.5f))
      .Insert(0.75f, tween::LocalMove(c->transform(), Vec3(3, 0, 0), 0.25f));
  StepFrames(4, kFrame);
  ExpectNear(a->transform().localPosition(), Vec3(1, 0, 0));
  ExpectNear(b->transform().localPosition(), Vec3(2, 0, 0));
  ExpectNear(c->transform().localPosition(), Vec3(0, 0, 0));
  StepFrames(4, kFrame);
  ExpectNear(c->transform().localPosition(), Vec3(3, 0, 0));
}

TEST_F(TweenTest, GenericTweenDrivesAValueThroughItsSetter) {
  // An anchored position as interface code would hand it in: x0 + 5, x0 - 5, x0 + 5, x0.
  GameObject* button = Make("skill");
  Vec2 anchored(100, 40);
  auto get = [&] { return anchored; };
  auto set = [&](const Vec2& v) { anchored = v; };
  auto seq = tween::NewSequence();
  const float x0 = anchored.x;
  // Four moves of 0.2 s end at 0.8 s, within the 0.875 s that seven frames cover. The one entry in
  // seen shows that completion ran once, after the setter had restored x0.
  for (float x : {x0 + 5, x0 - 5, x0 + 5, x0}) seq->Append(tween::AnchorPosX(button, get, set, x, 0.2f));
  std::vector<float> seen;
  seq->OnComplete([&] { seen.push_back(anchored.x); });
  StepFrames(7, kFrame);
  EXPECT_EQ(seen, (std::vector<float>{100.0f}));
  EXPECT_FLOAT_EQ(anchored.y, 40.0f);
}

TEST_F(TweenTest, FadeChangesOnlyTheAlpha) {
  GameObject* g = Make();
  Vec4 colour(1, 0, 0, 1);
  tween::Fade(
      g, [&] { return colour; }, [&](const Vec4& c) { colour = c; }, 0.0f, 0.25f);
  StepFrames(2, kFrame);
  EXPECT_EQ(colour, Vec4(1, 0, 0, 0));
}

TEST_F(TweenTest, UnscaledTweenRunsWhileGameTimeIsStopped) {
  GameObject* a = Make("a");
  GameObject* b = Make("b");
  tween::LocalMove(a->transform(), Vec3(1, 0, 0), 0.25f);
  // SetUpdate(true) takes the tween off game time, so b moves on while a time scale of 0 holds a
  // at its start.
  tween::LocalMove(b->transform(), Vec3(1, 0, 0), 0.25f)->SetUpdate(true);
  engine.time().timeScale = 0.0f;
  StepFrames(3, kFrame);
  ExpectNear(a->transform().localPosition(), Vec3(0, 0, 0));
  ExpectNear(b->transform().localPosition(), Vec3(1, 0, 0));
}

// Three frames (0.375 s) are still inside the delay, so the object can be moved freely. The target
// is absolute: the shift to 1.5 leaves the end at 2, reached at 0.75 s.
TEST_F(TweenTest, DelayHoldsTheStartValueUntilItEnds) {
  GameObject* g = Make();
  g->transform().SetLocalPosition(Vec3(1, 0, 0));
  tween::LocalMove(g->transform(), Vec3(2, 0, 0), 0.25f)->SetDelay(0.5f);
  StepFrames(3, kFrame);
  g->transform().SetLocalPosition(Vec3(1.5f, 0, 0));  // moved by something else before the start
  StepFrames(4, kFrame);
  ExpectNear(g->transform().localPosition(), Vec3(2, 0, 0));
}

// The kill arrives while the sequence is running its own callbacks. Neither "b", due at the same
// time 0, nor the move may follow. The id is set after the callback is added but before the first
// frame, which is early enough for Kill to find it.
TEST_F(TweenTest, CallbackMayKillItsOwnSequence) {
  GameObject* g = Make();
  Calls calls;
  auto seq = tween::NewSequence();
  seq->AppendCallback([&] { calls.push_back("a"), tween::Kill("self"); })
      .AppendInterval(0.0f)
      .InsertCallback(0.0f, [&] { calls.push_back("b"); })
      .Append(tween::LocalMove(g->transform(), Vec3(1), 0.25f));
  seq->SetId("self");
  StepFrames(3, kFrame);
  EXPECT_EQ(calls, (Calls{"a"}));
  ExpectNear(g->transform().localPosition(), Vec3(0));
}

}  // namespace
}  // namespace qf::test
