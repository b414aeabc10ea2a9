// Keyboard and gamepad focus: which window holds it, how it moves, what Enter, A, Escape and B
// press, and the mark on the focused control.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFocusScope.h"
#include "engine/ui/UiKeyBinding.h"
#include "tests/engine_ui/UiFixture.h"

namespace qf::test {
namespace {

// Drives the UI through injected input, one frame per change, and reads back who holds the focus
// and which buttons clicked. Tests build their windows, step a frame so that the focus settles,
// and only then send keys.
class FocusTest : public UiFixture {
 protected:
  // A window: a full-screen node with a scope.
  UiFocusScope* Window(const std::string& name, GameObject* parent = nullptr) {
    // The node gets size zero, and with the anchors on opposite corners that means no difference
    // from the parent, so the window covers its whole parent.
    GameObject* g = Node(name, Vec2(0.0f), Vec2(0.0f), parent);
    RectOf(*g).SetAnchors(Vec2(0.0f), Vec2(1.0f));
    return g->AddComponent<UiFocusScope>();
  }
  // The position is relative to the middle of the window. The listener copies the name, because
  // the string passed in may be a temporary that is gone by the time of the click.
  Button* AddButton(const std::string& name, Vec2 at, UiFocusScope* window) {
    GameObject* g = ImageNode(name, at, Vec2(300.0f, 120.0f), window->gameObject());
    auto* b = g->AddComponent<Button>();
    b->onClick.AddListener([this, name] { clicks.push_back(name); });
    return b;
  }
  // Sends one edge only and lets a frame handle it, so the result can be checked on return. A key
  // put down here stays held until a second call lets it go, which is how tests look at the state
  // between press and release.
  void Key(const char* name, bool down) {
    input().InjectKey(Input::KeyFromName(name), down);
    StepFrames(1);
  }
  // Takes two frames, press and release in one each, so a click that comes on letting go has
  // happened by the time this returns.
  void TapKey(const char* name) {
    Key(name, true);
    Key(name, false);
  }
  void Pad(const char* name, bool down) {
    input().InjectPadButton(Input::PadButtonFromName(name), down);
    StepFrames(1);
  }
  void TapPad(const char* name) {
    Pad(name, true);
    Pad(name, false);
  }
  // An empty string stands for no focus, so tests can compare names without a null check.
  std::string Focused() {
    Selectable* f = ui().focus().focused();
    return f ? f->gameObject()->name : "";
  }
  // Quads the focus mark added after everything else: the ones outside every control's rectangle.
  size_t MarkQuads() {
    // The subtraction holds only while each active Image gives exactly one quad and nothing else
    // but the mark draws. Windows made by Window have no image and so do not count. A test that
    // adds text or other graphics would need a different count.
    const UiDrawList& list = ui().BuildDrawList();
    size_t images = 0;
    for (const auto& c : scene().FindObjectsOfType<Image>()) images += c->gameObject()->activeInHierarchy() ? 1 : 0;
    return list.quads.size() - images;
  }

  // Names in the order of the clicks, so one comparison checks both which buttons clicked and how
  // often.
  std::vector<std::string> clicks;
};

// A column of three buttons, the middle one first.
class ColumnTest : public FocusTest {
 protected:
  // The frame at the end lets the focus settle on Middle before the test body runs. Y grows
  // upwards, so Top at +200 is above Middle, and the shared x leaves nothing to the left or right.
  ColumnTest() {
    window = Window("Window");
    top = AddButton("Top", Vec2(0.0f, 200.0f), window);
    middle = AddButton("Middle", Vec2(0.0f, 0.0f), window);
    bottom = AddButton("Bottom", Vec2(0.0f, -200.0f), window);
    window->firstSelected = Ref<Selectable>(middle);
    StepFrames(1);
  }
  UiFocusScope* window;
  Button* top;
  Button* middle;
  Button* bottom;
};

TEST_F(ColumnTest, ArrowsAndTheDpadMoveToTheNearestControlAndStopAtTheEnd) {
  EXPECT_EQ(Focused(), "Middle");
  struct Step {
    const char* key;
    bool pad;
    const char* focused;
  };
  // Each row starts where the one before ended, so their order matters. The second Down stays on
  // Bottom because the focus does not wrap round, and Right stays on Top because no control lies
  // that way.
  const std::vector<Step> steps = {{"Down", false, "Bottom"}, {"Down", false, "Bottom"}, {"dpup", true, "Middle"},
                                   {"Up", false, "Top"},      {"dpup", true, "Top"},     {"Right", false, "Top"},
                                   {"dpdown", true, "Middle"}};
  for (const Step& s : steps) {
    if (s.pad) {
      TapPad(s.key);
    } else {
      TapKey(s.key);
    }
    EXPECT_EQ(Focused(), s.focused) << "after " << s.key;
  }
  EXPECT_TRUE(clicks.empty());
}

TEST_F(ColumnTest, EnterOrAPressesWhileHeldAndClicksWhenLetGo) {
  // Key instead of TapKey, to see the button pressed but not yet clicked while Return is down.
  Key("Return", true);
  EXPECT_TRUE(middle->isPressed());
  EXPECT_TRUE(clicks.empty());
  Key("Return", false);
  EXPECT_FALSE(middle->isPressed());
  EXPECT_EQ(clicks, (std::vector<std::string>{"Middle"}));

  // The focus is on Bottom after this, so the pad button and the keypad's Enter add one "Bottom"
  // each.
  TapKey("Down");
  TapPad("a");
  TapKey("Keypad Enter");
  EXPECT_EQ(clicks, (std::vector<std::string>{"Middle", "Bottom", "Bottom"}));
}

TEST_F(ColumnTest, MovingAwayWhileEnterIsHeldReleasesWithoutAClick) {
  Key("Return", true);
  // The focus goes to Top while Return is still down. The release that follows must click neither
  // Middle, which lost the focus, nor Top, which never got the press.
  TapKey("Up");
  Key("Return", false);
  EXPECT_FALSE(middle->isPressed());
  EXPECT_TRUE(clicks.empty());
}

TEST_F(ColumnTest, EscapeOrBPressesTheCancelButtonAndNothingWithoutOne) {
  // No cancel button is set yet, so both taps must leave the list empty.
  TapKey("Escape");
  TapPad("b");
  EXPECT_TRUE(clicks.empty());
  window->cancelButton = Ref<Button>(top);
  TapKey("Escape");
  TapPad("b");
  EXPECT_EQ(clicks, (std::vector<std::string>{"Top", "Top"}));
  EXPECT_EQ(Focused(), "Middle") << "cancelling does not move the focus";
}

TEST_F(ColumnTest, AControlThatGoesAwayHandsTheFocusToTheFirstAgain) {
  // Moves off Middle first, so that coming back to it shows the fallback at work and not a focus
  // that never moved.
  TapKey("Down");
  bottom->gameObject()->SetActive(false);
  StepFrames(1);
  EXPECT_EQ(Focused(), "Middle");
  middle->SetInteractable(false);
  StepFrames(1);
  EXPECT_EQ(Focused(), "Top") << "the first selected is not usable, so the first control";
  // Middle is not interactable and Bottom is still inactive, so Down finds no control to go to.
  TapKey("Down");
  EXPECT_EQ(Focused(), "Top") << "a control that cannot be pressed is skipped";
}

TEST_F(ColumnTest, AFingerOnAControlFocusesIt) {
  Tap(RectOf(*bottom->gameObject()).ScreenRect().center());
  EXPECT_EQ(Focused(), "Bottom");
  EXPECT_EQ(clicks, (std::vector<std::string>{"Bottom"}));
  // The keys carry on from the control that was touched: Up from Bottom gives Middle, where Up
  // from the first selected would have given Top.
  TapKey("Up");
  EXPECT_EQ(Focused(), "Middle");
}

TEST_F(ColumnTest, TheMarkShowsOnceAFocusKeyIsUsedAndGoesWithATouch) {
  EXPECT_EQ(MarkQuads(), 0u);
  EXPECT_FALSE(ui().focus().markerVisible());
  TapKey("Down");
  EXPECT_TRUE(ui().focus().markerVisible());
  // The plain frame: four bars around the focused control.
  ASSERT_EQ(MarkQuads(), 4u);
  const UiRect button = RectOf(*bottom->gameObject()).ScreenRect();
  // The mark comes last in the list, so its four bars start at size minus 4; the ASSERT above
  // keeps that index valid. This first bar reaches past the button to the left, to the right and
  // on the low side.
  const UiQuad& first = ui().drawList().quads[ui().drawList().quads.size() - 4];
  EXPECT_LT(first.min.x, button.min.x);
  EXPECT_LT(first.min.y, button.min.y);
  EXPECT_GT(first.max.x, button.max.x);

  Tap(Vec2(50.0f, 50.0f));  // on empty screen
  EXPECT_FALSE(ui().focus().markerVisible());
  EXPECT_EQ(MarkQuads(), 0u);
}

TEST_F(FocusTest, TheWindowDrawnLastHoldsTheFocusAndANestedPanelTakesOverWhileShown) {
  // Below is created before Above under the same parent, so Above is the later sibling and is
  // drawn over it.
  UiFocusScope* below = Window("Below");
  AddButton("BelowButton", Vec2(0.0f), below);
  UiFocusScope* above = Window("Above");
  AddButton("AboveButton", Vec2(0.0f, 300.0f), above);
  UiFocusScope* panel = Window("Panel", above->gameObject());
  Button* confirm = AddButton("Confirm", Vec2(-200.0f, 0.0f), panel);
  Button* cancel = AddButton("Cancel", Vec2(200.0f, 0.0f), panel);
  panel->cancelButton = Ref<Button>(cancel);
  // Hidden before the first frame, so the focus starts in Above and the test can watch the panel
  // take it over.
  panel->gameObject()->SetActive(false);
  StepFrames(1);
  EXPECT_EQ(ui().focus().ActiveScope(), above);
  EXPECT_EQ(Focused(), "AboveButton");

  panel->gameObject()->SetActive(true);
  StepFrames(1);
  EXPECT_EQ(ui().focus().ActiveScope(), panel);
  EXPECT_EQ(Focused(), "Confirm");
  // AboveButton sits higher on the screen than Confirm, so Up would reach it if the controls of a
  // nested scope were mixed with those of its parent.
  TapKey("Up");
  EXPECT_EQ(Focused(), "Confirm") << "the window's own button belongs to the window, not to the panel";
  TapKey("Right");
  EXPECT_EQ(Focused(), "Cancel");
  (void)confirm;

  // Added after the listener from AddButton. One Escape both records "Cancel" and hides the panel,
  // and the focus then falls back to Above.
  cancel->onClick.AddListener([panel] { panel->gameObject()->SetActive(false); });
  TapKey("Escape");
  EXPECT_EQ(clicks, (std::vector<std::string>{"Cancel"}));
  EXPECT_EQ(ui().focus().ActiveScope(), above);
  EXPECT_EQ(Focused(), "AboveButton");

  above->gameObject()->SetActive(false);
  StepFrames(1);
  EXPECT_EQ(Focused(), "BelowButton");
}

TEST_F(FocusTest, TheKeyThatOpensAWindowDoesNotAlsoActOnIt) {
  UiFocusScope* first = Window("First");
  Button* open = AddButton("Open", Vec2(0.0f), first);
  UiFocusScope* second = Window("Second");
  Button* inside = AddButton("Inside", Vec2(0.0f), second);
  second->cancelButton = Ref<Button>(inside);
  second->gameObject()->SetActive(false);
  open->onClick.AddListener([second] { second->gameObject()->SetActive(true); });
  StepFrames(1);

  // Open clicks when Return is let go, and that shows Second. If the same release also counted in
  // the new window, "Inside" would be in the list already.
  TapKey("Return");
  EXPECT_EQ(clicks, (std::vector<std::string>{"Open"}));
  EXPECT_EQ(Focused(), "Inside");
  TapKey("Return");
  EXPECT_EQ(clicks, (std::vector<std::string>{"Open", "Inside"}));

  // A key binding outside every window opens a window on Escape; letting go of Escape does not
  // cancel the window it opened.
  second->gameObject()->SetActive(false);
  GameObject* hudButton = ImageNode("HudSettings", Vec2(-700.0f, 400.0f), Vec2(120.0f));
  hudButton->AddComponent<Button>()->onClick.AddListener([second] { second->gameObject()->SetActive(true); });
  // With First and Second both hidden no window is shown, which the binding needs in order to act
  // on Escape.
  first->gameObject()->SetActive(false);
  hudButton->AddComponent<UiKeyBinding>()->keys = {"Escape"};
  StepFrames(1);
  // The HUD button's own listener does not write to clicks, so from here an entry can only come
  // from a window's button.
  clicks.clear();
  TapKey("Escape");
  EXPECT_TRUE(second->gameObject()->activeSelf());
  EXPECT_TRUE(clicks.empty());
  TapKey("Escape");
  EXPECT_EQ(clicks, (std::vector<std::string>{"Inside"})) << "the next Escape cancels";
}

TEST_F(FocusTest, KeyBindingsOutsideTheWindowOnTopDoNothingWhileItIsShown) {
  GameObject* hud = ImageNode("Jump", Vec2(-700.0f, 0.0f), Vec2(120.0f));
  int jumps = 0;
  hud->AddComponent<Button>()->onClick.AddListener([&jumps] { ++jumps; });
  auto* binding = hud->AddComponent<UiKeyBinding>();
  // Space is bound here alone, while the pad's a also presses the focused control. That is why the
  // window's Take clicks once, from the pad, and jumps stays at 0.
  binding->keys = {"Space"};
  binding->padButtons = {"a"};
  UiFocusScope* window = Window("Bag");
  AddButton("Take", Vec2(0.0f), window);
  StepFrames(1);

  TapKey("Space");
  TapPad("a");
  EXPECT_EQ(jumps, 0);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Take"}));

  // Held when the window opens: it lets go without a click.
  window->gameObject()->SetActive(false);
  StepFrames(1);
  Key("Space", true);
  window->gameObject()->SetActive(true);
  StepFrames(1);
  Key("Space", false);
  EXPECT_EQ(jumps, 0);

  window->gameObject()->SetActive(false);
  StepFrames(1);
  // A fresh tap after the window has gone must work, so the press that was cut short has not left
  // the binding stuck.
  TapKey("Space");
  EXPECT_EQ(jumps, 1);
}

TEST_F(FocusTest, ArrowsAlongASliderChangeItsValueByATenthAndTheOthersMoveOn) {
  UiFocusScope* window = Window("Settings");
  GameObject* g = ImageNode("Volume", Vec2(0.0f, 100.0f), Vec2(600.0f, 80.0f), window->gameObject());
  auto* slider = g->AddComponent<Slider>();
  slider->maxValue = 100.0f;
  slider->wholeNumbers = true;
  slider->SetValue(95.0f);
  AddButton("Close", Vec2(0.0f, -200.0f), window);
  window->firstSelected = Ref<Selectable>(slider);
  StepFrames(1);

  // A tenth of the range up to 100 is 10. From 95 the last Right would reach 105 and is held at
  // 100, so the pad's left step below starts from 100 and gives 90.
  const std::vector<std::pair<const char*, float>> steps = {
      {"Left", 85.0f}, {"Left", 75.0f}, {"Right", 85.0f}, {"Right", 95.0f}, {"Right", 100.0f}};
  for (const auto& [key, value] : steps) {
    TapKey(key);
    EXPECT_FLOAT_EQ(slider->value(), value) << key;
  }
  TapPad("dpleft");
  EXPECT_FLOAT_EQ(slider->value(), 90.0f);
  // Down runs across the slider, so it moves the focus and leaves the value alone.
  TapKey("Down");
  EXPECT_EQ(Focused(), "Close");
}

TEST_F(FocusTest, EnterFlipsAFocusedToggle) {
  UiFocusScope* window = Window("Props");
  GameObject* g = ImageNode("Entry", Vec2(0.0f), Vec2(200.0f), window->gameObject());
  auto* toggle = g->AddComponent<Toggle>();
  // No first selected is set, so the window's only control gets the focus.
  StepFrames(1);
  TapKey("Return");
  EXPECT_TRUE(toggle->isOn());
  TapPad("a");
  EXPECT_FALSE(toggle->isOn());
}

TEST_F(FocusTest, WithoutAWindowNothingIsFocusedAndKeysDoNothing) {
  // The button's parent is the window's node. Hiding it leaves no active scope, and Down must then
  // not bring up a mark either.
  AddButton("Loose", Vec2(0.0f), Window("Hidden"))->gameObject()->transform().parent()->gameObject()->SetActive(false);
  StepFrames(1);
  TapKey("Down");
  TapKey("Return");
  EXPECT_EQ(ui().focus().ActiveScope(), nullptr);
  EXPECT_EQ(Focused(), "");
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(MarkQuads(), 0u);
}

}  // namespace
}  // namespace qf::test
