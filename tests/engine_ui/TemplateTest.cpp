/*
 * Builds UI trees from JSON text and checks that fields, references between nodes and calls by
 * name arrive as written. The fixture registers the component types and the recorder's operations
 * first, because a template refers to them only by their names. Tests then look at the components,
 * or send taps and keys through stepped frames and compare what the recorder on the root node has
 * noted. A value that cannot be read must end in a TemplateError that names its field.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/resources/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiKeyBinding.h"
#include "tests/engine_ui/UiFixture.h"

namespace qf::test {
namespace {

// Records the operations templates call by name.
class Recorder : public Component {
 public:
  // Pairs of a short operation name and its number, in the order of the calls.
  std::vector<std::pair<std::string, int>> calls;
};

class UiTemplateTest : public UiFixture {
 protected:
  // The registry is one shared instance while the fixture is made anew for each test, so the same
  // names are registered again every time.
  UiTemplateTest() {
    auto& registry = ComponentRegistry::Instance();
    RegisterUiComponents(registry);
    registry.Register<Recorder>("TestRecorder");
    registry.RegisterOperation<Recorder>(
        "OnBlockBtn", [](Recorder& r, const OperationArgs& a) { r.calls.emplace_back("block", a.intParameter); });
    // This operation ignores its arguments; the 0 is only there to fill the pair.
    registry.RegisterOperation<Recorder>("OnJumpBtn",
                                         [](Recorder& r, const OperationArgs&) { r.calls.emplace_back("jump", 0); });
  }
  // Puts the new tree under the canvas, so the positions in a template count from the canvas
  // rectangle. Text that is not valid JSON throws from parse, before anything is built.
  GameObject* Build(const char* json) {
    return InstantiateJson(nlohmann::json::parse(json), &canvasObject->transform(), "Prefab/UI/Test");
  }
};

TEST_F(UiTemplateTest, WidgetFieldsAreSetFromTheTemplate) {
  GameObject* root = Build(R"({
    "name": "Panel",
    "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
    "children": [
      {"name": "Title", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
         "anchoredPosition": [0, -20], "sizeDelta": [400, 60]},
        {"type": "Text", "text": "气：3 / 10", "fontSize": 36, "alignment": "MiddleCenter", "color": "#FF8000",
         "raycastTarget": false, "wrap": false}]},
      {"name": "Gauge", "components": [
        {"type": "RectTransform"},
        {"type": "Image", "color": [0, 0, 1, 0.5], "imageType": "Filled", "fillAmount": 0.3, "sprite": "Texture/Missing"}]},
      {"name": "Grid", "components": [
        {"type": "RectTransform"},
        {"type": "GridLayoutGroup", "cellSize": [80, 80], "spacing": [4, 4], "constraint": "FixedColumnCount",
         "constraintCount": 4, "padding": {"left": 2, "top": 3}}]}
    ]})");
  ASSERT_NE(root, nullptr);
  auto* title = root->transform().Find("Title")->gameObject();
  auto* text = title->GetComponent<Text>();
  EXPECT_EQ(text->text(), "气：3 / 10");
  EXPECT_EQ(text->fontSize, 36);
  EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);
  EXPECT_FALSE(text->raycastTarget);
  EXPECT_FALSE(text->wrap);
  // The hex digits 80 are 128 of 255. No alpha is given, and it comes out as 1.
  EXPECT_EQ(text->color, Vec4(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
  ui().Layout();
  // The anchor is the middle of the top edge, (960, 1080). The pivot is the title's own top
  // middle, so its top is at 1080 - 20 = 1060, its bottom 60 lower, and 200 lie on either side of
  // 960.
  EXPECT_EQ(RectOf(*title).ScreenRect(), (UiRect{{760.0f, 1000.0f}, {1160.0f, 1060.0f}}));
  auto* gauge = root->transform().Find("Gauge")->gameObject()->GetComponent<Image>();
  EXPECT_EQ(gauge->type, ImageType::Filled);
  EXPECT_FLOAT_EQ(gauge->fillAmount(), 0.3f);
  EXPECT_EQ(gauge->color, Vec4(0.0f, 0.0f, 1.0f, 0.5f));
  // A picture that cannot be found does not stop the build: the name is kept, the texture stays
  // null and a warning is logged.
  EXPECT_EQ(gauge->sprite(), "Texture/Missing");
  EXPECT_EQ(gauge->texture(), nullptr);
  EXPECT_TRUE(logs.Contains(LogLevel::Warning, "UI picture 'Texture/Missing' not found"));
  auto* grid = root->transform().Find("Grid")->gameObject()->GetComponent<GridLayoutGroup>();
  EXPECT_EQ(grid->constraint, GridConstraint::FixedColumnCount);
  EXPECT_EQ(grid->padding.top, 3.0f);
  EXPECT_EQ(grid->cellSize, Vec2(80.0f));
}

TEST_F(UiTemplateTest, StoredCallsRunOperationsByNameWithTheirArguments) {
  GameObject* root = Build(R"({
    "name": "Hud",
    "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                   {"type": "TestRecorder"}],
    "children": [
      {"name": "BlockBtn", "components": [
        {"type": "RectTransform", "sizeDelta": [200, 100]},
        {"type": "Image"},
        {"type": "Button",
         "onPress": [{"call": "OnBlockBtn", "int": 1}], "onPressTargets": [{"ref": "."}],
         "onRelease": [{"call": "OnBlockBtn", "int": 0}], "onReleaseTargets": [{"ref": "."}],
         "onClick": ["OnJumpBtn"], "onClickTargets": [{"ref": "."}]},
        {"type": "UiKeyBinding", "keys": ["K"]}]}
    ]})");
  // The recorder sits on the root and not on the button, so the "." in the targets stands for the
  // root of the template.
  auto* recorder = root->GetComponent<Recorder>();
  StepFrames(1);
  // The button has no position of its own in the template and so lies in the middle of the screen.
  // A tap gives press, release and click, in that order.
  Tap(Vec2(960.0f, 540.0f));
  EXPECT_EQ(recorder->calls, (std::vector<std::pair<std::string, int>>{{"block", 1}, {"block", 0}, {"jump", 0}}));
  // The key binding presses the same control.
  recorder->calls.clear();
  input().InjectKey(Input::KeyFromName("K"), true);
  StepFrames(1);
  // After the press alone only onPress may have run; the release and the click come when the key
  // is let go.
  EXPECT_EQ(recorder->calls, (std::vector<std::pair<std::string, int>>{{"block", 1}}));
  input().InjectKey(Input::KeyFromName("K"), false);
  StepFrames(1);
  EXPECT_EQ(recorder->calls, (std::vector<std::pair<std::string, int>>{{"block", 1}, {"block", 0}, {"jump", 0}}));
}

TEST_F(UiTemplateTest, ToggleGroupReferenceAndToggleValueEventFromTheTemplate) {
  GameObject* root = Build(R"({
    "name": "Tabs",
    "components": [{"type": "RectTransform", "sizeDelta": [600, 100]}, {"type": "ToggleGroup"},
                   {"type": "TestRecorder"}],
    "children": [
      {"name": "A", "components": [{"type": "RectTransform", "anchoredPosition": [-200, 0]}, {"type": "Image"},
        {"type": "Toggle", "isOn": true, "group": {"ref": "."}}]},
      {"name": "B", "components": [{"type": "RectTransform", "anchoredPosition": [200, 0]}, {"type": "Image"},
        {"type": "Toggle", "group": {"ref": "."},
         "onValueChanged": ["OnBlockBtn"], "onValueChangedTargets": [{"ref": "."}]}]}
    ]})");
  StepFrames(1);
  auto* a = root->transform().Find("A")->gameObject()->GetComponent<Toggle>();
  auto* b = root->transform().Find("B")->gameObject()->GetComponent<Toggle>();
  EXPECT_EQ(a->group(), root->GetComponent<ToggleGroup>());
  EXPECT_TRUE(a->isOn());
  // B is at 200 right of the centre, so x is 960 + 200 = 1160.
  Tap(Vec2(1160.0f, 540.0f));
  EXPECT_FALSE(a->isOn());
  EXPECT_TRUE(b->isOn());
  // The template gives no number for this call, so the 1 comes from the event: the toggle's new
  // state, on, is passed as the integer. One entry also shows that B changed only once.
  EXPECT_EQ(root->GetComponent<Recorder>()->calls, (std::vector<std::pair<std::string, int>>{{"block", 1}}));
}

TEST_F(UiTemplateTest, BadColourNamesTheField) {
  // EXPECT_THROW checks only the type. The inner catch looks at the message and throws the error
  // on, or the outer check would see no exception and fail.
  EXPECT_THROW(
      {
        try {
          Build(R"({"components": [{"type": "RectTransform"}, {"type": "Image", "color": "red"}]})");
        } catch (const TemplateError& e) {
          EXPECT_NE(std::string(e.what()).find("'color'"), std::string::npos) << e.what();
          throw;
        }
      },
      TemplateError);
}

}  // namespace
}  // namespace qf::test
