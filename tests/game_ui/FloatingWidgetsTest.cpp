// Enemy lifebars and special-attack tips float above their fighter's head as the main camera sees
// it, and are hidden while that point is behind the camera.

#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/resources/Template.h"
#include "game/overlay/CreateLifebar.h"
#include "game/overlay/Lifebar.h"
#include "game/overlay/LifebarTarget.h"
#include "game/overlay/SpecialAttackTip.h"
#include "tests/game_ui/UiFixture.h"

namespace game::test {
namespace {

// Shared by the fighter, the tip and HeadOnScreen, so the widgets and the expected point are
// worked out from the same head height.
constexpr float kHeight = 1.8f;

// Stands in for a real fighter with fixed hit points and balance, so that only the position of the
// body varies. It does not own the body.
class Fighter : public LifebarTarget {
 public:
  explicit Fighter(qf::GameObject* body) : body_(body) {}
  qf::GameObject* lifebarTargetObject() override { return body_; }
  float characterHeight() const override { return kHeight; }
  float HP() const override { return 80.0f; }
  float mixHP() const override { return 100.0f; }
  float balance() const override { return 5.0f; }
  float mixBalance() const override { return 10.0f; }

 private:
  qf::GameObject* body_;
};

qf::RectTransform* MakeLifebar(qf::GameObject& /*lifebars*/, qf::GameObject& body) {
  // This fighter lives only until the function returns, while the bar is updated in later frames.
  // The tests therefore depend on CreateLifebar keeping no pointer to it; the body belongs to the
  // scene and stays.
  Fighter fighter(&body);
  Lifebar* bar = CreateLifebar(fighter);
  return bar ? bar->rectTransform.get() : nullptr;
}

// Takes the same arguments as MakeLifebar so that both fit Widget::make. A prefab that cannot be
// created or lacks the component gives null, which the tests assert against.
qf::RectTransform* MakeSpecialAttackTip(qf::GameObject& lifebars, qf::GameObject& body) {
  qf::GameObject* node = qf::Instantiate("Prefab/UI/SpecialAttackTip", &lifebars.transform());
  auto* tip = node ? node->GetComponent<SpecialAttackTip>() : nullptr;
  if (!tip) return nullptr;
  tip->targetTransform = &body;
  tip->targetHeight = kHeight;
  return &qf::RectOf(*node);
}

struct Widget {
  const char* name;
  std::function<qf::RectTransform*(qf::GameObject& lifebars, qf::GameObject& body)> make;
};
void PrintTo(const Widget& widget, std::ostream* out) {
  *out << widget.name;
}

// The camera stands at z = -10 and looks along +z, so a body at a greater z is in front of it.
// Positions are chosen against that plane: z = -14 is 4 units behind, z = 5 is 15 units in front.
class FloatingWidgetsTest : public UiFixture {
 protected:
  FloatingWidgetsTest() {
    qf::GameObject* cameraObject = scene().CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform().SetPosition(qf::Vec3(0.0f, 3.0f, -10.0f));  // looking along +z
    camera = cameraObject->AddComponent<qf::Camera>();
    camera->SetScreenSize(1920, 1080);
    body = scene().CreateObject("Bandit");
  }
  qf::Vec3 HeadOnScreen() const {
    return camera->WorldToScreenPoint(body->transform().position() + qf::Vec3(0.0f, kHeight, 0.0f));
  }
  // Counts the quads of the whole interface, not of one widget. A result of 0 means "hidden" only
  // as long as nothing else in the scene draws.
  size_t QuadsDrawn() { return engine.Service<qf::UiSystem>().BuildDrawList().quads.size(); }

  qf::Camera* camera = nullptr;
  qf::GameObject* body = nullptr;
};

// The parameter is added in a class of its own, so that the test with both widgets can use the
// plain fixture.
class FloatingWidgetTest : public FloatingWidgetsTest, public ::testing::WithParamInterface<Widget> {};

TEST_P(FloatingWidgetTest, SitsAboveTheHeadNotAcrossIt) {
  body->transform().SetPosition(qf::Vec3(2.0f, 0.0f, 4.0f));
  qf::RectTransform* widget = GetParam().make(*lifebars, *body);
  ASSERT_NE(widget, nullptr);
  StepFrames(2);
  const qf::Vec3 head = HeadOnScreen();
  const qf::UiRect rect = widget->ScreenRect();
  // Screen y grows upwards, so the lower edge of the widget must not be below the head; half a
  // pixel is allowed for rounding.
  EXPECT_GE(rect.min.y, head.y - 0.5f);  // wholly above the top of the head
  EXPECT_NEAR(rect.center().x, head.x, 0.5f);
  EXPECT_GT(QuadsDrawn(), 0u);
}

TEST_P(FloatingWidgetTest, HiddenWhileItsPointIsBehindTheCameraAndShownAgainInFront) {
  body->transform().SetPosition(qf::Vec3(1.0f, 0.0f, -14.0f));  // behind the camera
  qf::RectTransform* widget = GetParam().make(*lifebars, *body);
  ASSERT_NE(widget, nullptr);
  StepFrames(2);
  // The z of a screen point is its depth in front of the camera. This confirms that the chosen
  // position really lies behind it before the empty draw list is judged.
  ASSERT_LE(HeadOnScreen().z, 0.0f);
  EXPECT_EQ(QuadsDrawn(), 0u);

  body->transform().SetPosition(qf::Vec3(-1.0f, 0.0f, 5.0f));
  StepFrames(1);
  EXPECT_GT(QuadsDrawn(), 0u);
  EXPECT_NEAR(widget->screenPosition().x, HeadOnScreen().x, 0.5f);

  // Exactly at the camera's depth counts as behind.
  body->transform().SetPosition(qf::Vec3(3.0f, 0.0f, -10.0f));
  StepFrames(1);
  EXPECT_EQ(QuadsDrawn(), 0u);
}

INSTANTIATE_TEST_SUITE_P(FloatingWidgets, FloatingWidgetTest,
                         ::testing::Values(Widget{"Lifebar", MakeLifebar},
                                           Widget{"SpecialAttackTip", MakeSpecialAttackTip}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both widgets follow the same body with the same height, so only their own layout keeps them
// apart: the lower edge of the tip must reach at least the upper edge of the bar.
TEST_F(FloatingWidgetsTest, TheWarningFloatsAboveTheLifebarOfTheSameFighter) {
  body->transform().SetPosition(qf::Vec3(0.0f, 0.0f, 3.0f));
  qf::RectTransform* bar = MakeLifebar(*lifebars, *body);
  qf::RectTransform* tip = MakeSpecialAttackTip(*lifebars, *body);
  ASSERT_TRUE(bar && tip);
  StepFrames(2);
  EXPECT_GE(tip->ScreenRect().min.y, bar->ScreenRect().max.y);
}

}  // namespace
}  // namespace game::test
