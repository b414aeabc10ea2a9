/*
 * Checks the slider, the grid layout, the event trigger and the stick binding on a headless
 * canvas. The slider, trigger and stick tests go through the input layer: a touch or key is
 * injected, frames are stepped, and the widget's value or recorded callbacks are compared. The
 * grid tests set the group's fields, call the layout directly and compare cell corners. Positions
 * are screen pixels with y pointing up, and a node at (0, 0) sits at the screen centre, (960,
 * 540).
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/EventTrigger.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Slider.h"
#include "tests/engine_ui/UiFixture.h"

namespace qf::test {
namespace {

class SliderTest : public UiFixture {
 protected:
  // The fill has zero size of its own and is stretched by its anchors, so the slider can show its
  // value by moving the right anchor alone.
  SliderTest() {
    object = ImageNode("Slider", Vec2(0.0f), Vec2(400.0f, 40.0f));
    GameObject* fill = Node("Fill", Vec2(0.0f), Vec2(0.0f), object);
    RectOf(*fill).SetAnchors(Vec2(0.0f), Vec2(1.0f));
    slider = object->AddComponent<Slider>();
    slider->fillRect = Ref<RectTransform>(&RectOf(*fill));
    slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
  }
  GameObject* object;
  Slider* slider;
  std::vector<float> values;
};

TEST_F(SliderTest, PressAndDragSetTheValueAlongTheSlider) {
  // The slider is 400 wide around x = 960, so it starts at 760; 300 / 400 gives 0.75.
  Down(Vec2(760.0f + 300.0f, 540.0f));  // three quarters along
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  Move(Vec2(760.0f + 100.0f, 545.0f));
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  Move(Vec2(2000.0f, 545.0f));  // past the end
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  Up(Vec2(2000.0f, 545.0f));
  // Three notifications for four touch calls: lifting the finger where the value is already 1 adds
  // none.
  EXPECT_EQ(values, (std::vector<float>{0.75f, 0.25f, 1.0f}));
  EXPECT_FLOAT_EQ(slider->fillRect->anchorMax().x, 1.0f);
}

TEST_F(SliderTest, ValueIsClampedAndRoundedForWholeNumbersAndMovesTheFill) {
  slider->minValue = 0.0f;
  slider->maxValue = 10.0f;
  slider->wholeNumbers = true;
  slider->SetValue(3.4f);
  EXPECT_FLOAT_EQ(slider->value(), 3.0f);
  // The fill follows the rounded value, not the requested one: 3 / 10 = 0.3.
  EXPECT_FLOAT_EQ(slider->fillRect->anchorMax().x, 0.3f);
  slider->SetValue(42.0f);
  EXPECT_FLOAT_EQ(slider->value(), 10.0f);
  // Changes the value silently, so 5 must be missing from the recorded list below.
  slider->SetValueWithoutNotify(5.0f);
  EXPECT_EQ(values, (std::vector<float>{3.0f, 10.0f}));
}

class GridLayoutTest : public UiFixture {
 protected:
  // A 430 x 300 grid at the canvas centre: its top-left corner is at (745, 690) on the screen.
  GridLayoutGroup* MakeGrid(int children) {
    GameObject* g = Node("Grid", Vec2(0.0f), Vec2(430.0f, 300.0f));
    auto* grid = g->AddComponent<GridLayoutGroup>();
    for (int i = 0; i < children; ++i) cells.push_back(Node("Cell" + std::to_string(i), Vec2(0.0f), Vec2(1.0f), g));
    return grid;
  }
  Vec2 TopLeft(int i) {
    const UiRect r = RectOf(*cells[static_cast<size_t>(i)]).ScreenRect();
    // Screen y grows upwards, so the row offset is the grid's top edge, 690, minus the cell's top
    // edge.
    return Vec2(r.min.x - 745.0f, 690.0f - r.max.y);  // from the grid's top-left, y down
  }
  std::vector<GameObject*> cells;
};

TEST_F(GridLayoutTest, FlexibleGridWrapsByWidth) {
  GridLayoutGroup* grid = MakeGrid(5);
  grid->cellSize = Vec2(100.0f, 50.0f);
  grid->spacing = Vec2(10.0f, 5.0f);
  // The expected corners show the order: the first number is the left padding (x starts at 10) and
  // the third is the top padding (y starts at 20). The second row then starts at 20 + 50 + 5 = 75.
  grid->padding = {10.0f, 0.0f, 20.0f, 0.0f};
  ui().Layout();
  ui().Layout();
  // (430 - 10 + 10) / 110 = 3 columns.
  const std::vector<Vec2> expected{{10, 20}, {120, 20}, {230, 20}, {10, 75}, {120, 75}};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(TopLeft(i), expected[static_cast<size_t>(i)]) << i;
  EXPECT_EQ(RectOf(*cells[0]).ScreenRect().size(), Vec2(100.0f, 50.0f));
}

TEST_F(GridLayoutTest, FixedColumnsCentredAndInactiveChildrenSkipped) {
  GridLayoutGroup* grid = MakeGrid(4);
  grid->cellSize = Vec2(100.0f, 100.0f);
  grid->constraint = GridConstraint::FixedColumnCount;
  grid->constraintCount = 2;
  grid->childAlignment = TextAnchor::MiddleCenter;
  // The inactive cell gives up its slot: cell 2 moves up beside cell 0, and cell 3 opens the
  // second row.
  cells[1]->SetActive(false);
  ui().Layout();
  // Three cells in two columns: a 200 x 200 block centred in 430 x 300.
  EXPECT_EQ(TopLeft(0), Vec2(115.0f, 50.0f));
  // Margins are (430 - 200) / 2 = 115 and (300 - 200) / 2 = 50. The half-empty last row keeps the
  // left column instead of being centred by itself.
  EXPECT_EQ(TopLeft(2), Vec2(215.0f, 50.0f));
  EXPECT_EQ(TopLeft(3), Vec2(115.0f, 150.0f));
}

TEST_F(GridLayoutTest, VerticalStartAxisFillsColumnsFirst) {
  GridLayoutGroup* grid = MakeGrid(3);
  grid->cellSize = Vec2(100.0f, 100.0f);
  grid->startAxis = GridAxis::Vertical;
  ui().Layout();
  // 300 / 100 = 3 rows.
  EXPECT_EQ(TopLeft(0), Vec2(0.0f, 0.0f));
  EXPECT_EQ(TopLeft(1), Vec2(0.0f, 100.0f));
  EXPECT_EQ(TopLeft(2), Vec2(0.0f, 200.0f));
}

class EventTriggerTest : public UiFixture {};

TEST_F(EventTriggerTest, DragBeginsPastTheThresholdAndEndsOnRelease) {
  GameObject* pad = ImageNode("Pad", Vec2(0.0f), Vec2(400.0f));
  auto* trigger = pad->AddComponent<EventTrigger>();
  std::vector<std::string> log;
  std::vector<Vec2> deltas;
  // The question marks make a wrong flag visible in the log: a press must pass true and a release
  // false.
  trigger->onPointerDown.AddListener([&](bool down) { log.push_back(down ? "down" : "?"); });
  trigger->onPointerUp.AddListener([&](bool down) { log.push_back(down ? "?" : "up"); });
  trigger->onBeginDrag.AddListener([&] { log.push_back("begin"); });
  trigger->drag = [&](PointerEventData& e) { deltas.push_back(e.delta); };
  trigger->onEndDrag.AddListener([&] { log.push_back("end"); });
  Down(Vec2(960.0f, 540.0f));
  Move(Vec2(964.0f, 540.0f));  // within the threshold: no drag yet
  // The drag starts here, and its first delta is 980 - 964 = 16, counted from the previous move
  // and not from the press at 960.
  Move(Vec2(980.0f, 540.0f));
  Move(Vec2(980.0f, 560.0f));
  Up(Vec2(980.0f, 560.0f));
  // The release is reported before the end of the drag.
  EXPECT_EQ(log, (std::vector<std::string>{"down", "begin", "up", "end"}));
  EXPECT_EQ(deltas, (std::vector<Vec2>{{16.0f, 0.0f}, {0.0f, 20.0f}}));
}

}  // namespace
}  // namespace qf::test

#include "engine/ui/UiKeyBinding.h"

namespace qf::test {
namespace {

class StickBindingTest : public UiFixture {};

// Keys push a virtual finger across a joystick base, as a thumb would.
TEST_F(StickBindingTest, AxesMoveAVirtualFingerOnTheBase) {
  GameObject* base = ImageNode("RockAxis", Vec2(-600.0f, -300.0f), Vec2(200.0f));  // centre (360, 240)
  // A finger id of its own lets the test pick out the virtual touch with FindTouch.
  base->AddComponent<UiStickBinding>()->fingerId = 10;
  std::vector<TouchPhase> phases;
  std::vector<Vec2> positions;
  // Samples the touch of the current frame; a frame without that touch adds nothing to either
  // list.
  auto record = [&] {
    if (const Touch* t = input().FindTouch(10)) {
      phases.push_back(t->phase);
      positions.push_back(t->position);
    }
  };
  input().InjectKey(SDL_SCANCODE_D, true);
  StepFrames(1);  // the key is seen; the finger goes down
  StepFrames(1);
  record();
  StepFrames(1);
  record();
  input().InjectKey(SDL_SCANCODE_D, false);
  // Letting go takes a frame to be noticed, as pressing did; the lifted finger shows up in the
  // next one.
  StepFrames(1);
  StepFrames(1);
  record();
  // The ended touch is still found for one frame and is gone after this step.
  StepFrames(1);
  EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}));
  EXPECT_EQ(positions[0], Vec2(360.0f, 240.0f));
  // The base is 200 wide, so its rim lies 100 from the centre: 360 + 100 = 460.
  EXPECT_EQ(positions[1], Vec2(460.0f, 240.0f));  // pushed right to the rim
  EXPECT_EQ(input().FindTouch(10), nullptr);
}

}  // namespace
}  // namespace qf::test
