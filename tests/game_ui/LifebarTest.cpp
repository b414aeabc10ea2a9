/*
 * Tests the bars that float over fighters, from the fill arithmetic to the life of a bar in the
 * scene. A fake fighter supplies the body, height and values, CreateLifebar builds the bar from
 * it, and stepping frames lets the bar follow the body on the screen. Bars register with the
 * game's OnUpdate, so the tests compare its count before and after to see that a bar signs on and
 * off. Destruction happens at the end of a frame, which decides how many frames each test steps.
 */
#include "tests/game_ui/UiFixture.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/core/LifebarManager.h"
#include "game/overlay/CreateLifebar.h"
#include "game/overlay/HurtValueText.h"
#include "game/overlay/Lifebar.h"
#include "game/overlay/LifebarTarget.h"
#include "game/overlay/WindowTemplate.h"

namespace game::test {
namespace {

// A character as the lifebar sees it.
class FakeFighter : public LifebarTarget {
 public:
  explicit FakeFighter(qf::GameObject* body) : body_(body) {}
  qf::GameObject* lifebarTargetObject() override { return body_.get(); }
  float characterHeight() const override { return 1.8f; }
  float HP() const override { return hp; }
  float mixHP() const override { return 200.0f; }
  float balance() const override { return bal; }
  float mixBalance() const override { return 50.0f; }
  // Against the maxima above these give 150 / 200 = 0.75 health and 10 / 50 = 0.2 balance.
  float hp = 150.0f;
  float bal = 10.0f;

 private:
  // A Ref reads as null once the object is destroyed, so the fighter can outlive its body without
  // handing out a stale pointer.
  qf::Ref<qf::GameObject> body_;
};

class LifebarTest : public UiFixture {
 protected:
  // Each call makes a new rect, so no anchors carry over from one case to the next.
  qf::RectTransform& Fill() {
    qf::GameObject* g = scene().CreateObject("Fill", &lifebars->transform());
    return qf::RectOf(*g);
  }
};

struct HealthCase {
  float hp, mixHP, right;
};

TEST_F(LifebarTest, HealthFillsToTheFractionFromTheLeft) {
  // The last case has a maximum of zero, which must give an empty bar and not a division by zero.
  for (const HealthCase& c :
       {HealthCase{0, 100, 0}, HealthCase{100, 100, 1}, HealthCase{25, 100, 0.25f}, HealthCase{30, 0, 0}}) {
    qf::RectTransform& fill = Fill();
    Lifebar::SetHealthFill(fill, c.hp, c.mixHP);
    EXPECT_FLOAT_EQ(fill.anchorMax().x, c.right) << c.hp << " / " << c.mixHP;
    EXPECT_FLOAT_EQ(fill.anchorMin().x, 0.5f) << "the left anchor is left as it was";
  }
}

struct BalanceCase {
  float balance, mixBalance, left, right;
};

// Each edge moves half the fraction away from the centre: 40 of 80 is 0.5, so the anchors stand at
// 0.5 - 0.25 and 0.5 + 0.25. A maximum of zero leaves the bar closed at 0.5.
TEST_F(LifebarTest, BalanceGrowsFromTheCentreToBothEdges) {
  for (const BalanceCase& c : {BalanceCase{0, 80, 0.5f, 0.5f}, BalanceCase{80, 80, 0, 1},
                               BalanceCase{40, 80, 0.25f, 0.75f}, BalanceCase{5, 0, 0.5f, 0.5f}}) {
    qf::RectTransform& fill = Fill();
    // The vertical anchors start at known values, so the y checks show that the fill changes x
    // alone.
    fill.SetAnchors(qf::Vec2(0.0f, 0.0f), qf::Vec2(1.0f, 1.0f));
    Lifebar::SetBalanceFill(fill, c.balance, c.mixBalance);
    EXPECT_FLOAT_EQ(fill.anchorMin().x, c.left) << c.balance << " / " << c.mixBalance;
    EXPECT_FLOAT_EQ(fill.anchorMax().x, c.right) << c.balance << " / " << c.mixBalance;
    EXPECT_FLOAT_EQ(fill.anchorMin().y, 0.0f);
    EXPECT_FLOAT_EQ(fill.anchorMax().y, 1.0f);
  }
}

TEST_F(LifebarTest, CreatedUnderLifebarsWithItsFillsDrawnAndRegistered) {
  qf::GameObject* body = scene().CreateObject("Bandit");
  FakeFighter fighter(body);
  // Other listeners may already be registered, so the count is compared with this one and not with
  // a fixed number.
  const size_t before = gm().OnUpdate.Count();
  Lifebar* bar = CreateLifebar(fighter);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->transform().parent(), &lifebars->transform());
  EXPECT_EQ(bar->targetObj.get(), body);
  EXPECT_FLOAT_EQ(bar->tarHeight, 1.8f);
  EXPECT_FLOAT_EQ(bar->healthValue_Rect->anchorMax().x, 0.75f);
  // A balance of 0.2 reaches 0.1 to either side of the centre.
  EXPECT_FLOAT_EQ(bar->balanceValue_Rect->anchorMin().x, 0.4f);
  EXPECT_FLOAT_EQ(bar->balanceValue_Rect->anchorMax().x, 0.6f);
  EXPECT_TRUE(bar->hurtTextBox);
  EXPECT_EQ(gm().OnUpdate.Count(), before + 1);
  ASSERT_EQ(lifebars->GetComponent<LifebarManager>()->lifebars.size(), 1u);
}

TEST_F(LifebarTest, FollowsItsTargetThroughTheMainCamera) {
  qf::GameObject* cameraObject = scene().CreateObject("Main Camera");
  cameraObject->tag = "MainCamera";
  cameraObject->transform().SetPosition(qf::Vec3(0.0f, 3.0f, -10.0f));
  auto* camera = cameraObject->AddComponent<qf::Camera>();
  camera->SetScreenSize(1920, 1080);
  qf::GameObject* body = scene().CreateObject("Bandit");
  body->transform().SetPosition(qf::Vec3(2.0f, 0.0f, 4.0f));
  FakeFighter fighter(body);
  Lifebar* bar = CreateLifebar(fighter);
  ASSERT_NE(bar, nullptr);
  StepFrames(2);
  // The bar aims at the body's position raised by the character's height of 1.8, not at the body's
  // origin.
  const qf::Vec3 expected = camera->WorldToScreenPoint(qf::Vec3(2.0f, 1.8f, 4.0f));
  EXPECT_EQ(bar->myWorldPosition, qf::Vec3(2.0f, 1.8f, 4.0f));
  const qf::Vec2 screen = bar->rectTransform->screenPosition();
  EXPECT_NEAR(screen.x, expected.x, 0.5f);
  EXPECT_NEAR(screen.y, expected.y, 0.5f);

  // Moving the body after the bar is placed shows that the position is worked out again while
  // frames run, not just once at creation.
  body->transform().SetPosition(qf::Vec3(-3.0f, 0.0f, 6.0f));
  StepFrames(1);
  const qf::Vec3 moved = camera->WorldToScreenPoint(qf::Vec3(-3.0f, 1.8f, 6.0f));
  EXPECT_NEAR(bar->rectTransform->screenPosition().x, moved.x, 0.5f);
}

TEST_F(LifebarTest, ABarWhoseTargetIsDestroyedRemovesItselfTheNextFrame) {
  qf::GameObject* body = scene().CreateObject("Bandit");
  FakeFighter fighter(body);
  // The bar is held in a Ref because it is tested after it has destroyed itself, when a raw
  // pointer would dangle.
  qf::Ref<Lifebar> bar = CreateLifebar(fighter);
  ASSERT_TRUE(bar);
  const size_t registered = gm().OnUpdate.Count();
  StepFrames(1);
  scene().Destroy(body);
  StepFrames(1);  // the target goes at the end of this frame
  EXPECT_TRUE(bar);
  StepFrames(1);  // the bar sees it gone, unregisters and is destroyed at the end of the frame
  EXPECT_FALSE(bar);
  EXPECT_EQ(gm().OnUpdate.Count(), registered - 1);
}

TEST_F(LifebarTest, DestroyingABarUnregistersIt) {
  FakeFighter fighter(scene().CreateObject("Bandit"));
  Lifebar* bar = CreateLifebar(fighter);
  ASSERT_NE(bar, nullptr);
  const size_t registered = gm().OnUpdate.Count();
  // Here the bar goes while its target lives, so a single frame is enough; it need not first
  // notice a lost target.
  scene().Destroy(bar->gameObject());
  StepFrames(1);
  EXPECT_EQ(gm().OnUpdate.Count(), registered - 1);
}

TEST_F(LifebarTest, TipShowsAndHides) {
  FakeFighter fighter(scene().CreateObject("Bandit"));
  Lifebar* bar = CreateLifebar(fighter);
  ASSERT_TRUE(bar && bar->tip && bar->tipText);
  EXPECT_FALSE(bar->tip->activeSelf());
  bar->ShowTip("破绽");
  EXPECT_TRUE(bar->tip->activeSelf());
  EXPECT_EQ(bar->tipText->text(), "破绽");
  bar->HideTip();
  EXPECT_FALSE(bar->tip->activeSelf());
  // Without an argument the tip comes back with the text it had before.
  bar->ShowTip();
  EXPECT_TRUE(bar->tip->activeSelf());
  EXPECT_EQ(bar->tipText->text(), "破绽");
}

TEST_F(LifebarTest, DamageNumberRisesEveryFrameAndGoesAfterTwoSeconds) {
  FakeFighter fighter(scene().CreateObject("Bandit"));
  Lifebar* bar = CreateLifebar(fighter);
  ASSERT_NE(bar, nullptr);
  qf::GameObject* number = InstantiateTemplate(HurtValueText::TemplatePath, &bar->hurtTextBox->transform());
  ASSERT_NE(number, nullptr);
  ASSERT_NE(number->GetComponent<HurtValueText>(), nullptr);
  qf::Ref<qf::GameObject> alive = number;
  const float startY = qf::RectOf(*number).anchoredPosition().y;
  StepFrames(10);
  // Ten frames raise the number by 1, which is 0.1 a frame.
  EXPECT_NEAR(qf::RectOf(*number).anchoredPosition().y - startY, 1.0f, 1e-4f);
  // The ten frames above count towards the two seconds. Together with 1.7 seconds they must stay
  // below the limit, and the next 0.2 must pass it.
  engine.RunFor(1.7f);
  EXPECT_TRUE(alive);
  engine.RunFor(0.2f);
  EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace game::test
